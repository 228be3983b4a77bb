#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "e2e/harness/launch.hpp"

namespace zobrilla::e2e {

// What a forked child needs to become the program, made ready before the fork.
struct ProgramStart {
  std::string path;
  int input = -1;  // become descriptors 0, 1 and 2
  int output = -1;
  int error = -1;
  int terminal = -1;  // the pseudo-terminal's slave side
  bool controlling_terminal = true;
  std::vector<std::string> environment;  // "NAME=value"
  std::size_t address_space_limit = 0;   // 0: none
  bool in_background = false;            // under the job-control shell: not given the terminal
};

// The program's environment: a plain locale and terminal type, the frozen clock (libfaketime
// preloaded, after the sanitizer's runtime in a sanitizer build), the sanitizers' options.
std::vector<std::string> program_environment(const Launch& launch);

// In a forked child: the program's standard streams, signals as a shell leaves them, then
// the program itself.  With a session of its own the child leads a new session (and takes
// the terminal as its controlling terminal when asked); without, it stays in the caller's.
[[noreturn]] void become_program(const ProgramStart& start, bool own_session);

// In a forked child: closes every descriptor from 3 on but those in `kept`.
void close_all_but(std::vector<int> kept);

}  // namespace zobrilla::e2e
