#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/terminal_size.hpp"

namespace zobrilla::e2e {

// What a standard stream of the program is connected to.
enum class Stream { terminal, pipe, file, null_device, full_device, closed_pipe };

const char* name_of(Stream stream);  // "Terminal", "Pipe", ...: fit for test names
inline void PrintTo(Stream stream, std::ostream* out) { *out << name_of(stream); }

// How the program is started.  A pseudo-terminal is always there (read through libvterm);
// the standard streams are connected to it or elsewhere, and standard error is always a
// pipe to the test.
struct Launch {
  Stream input = Stream::terminal;
  Stream output = Stream::terminal;
  // What a pipe or a file on standard input holds from the start (a pipe is then closed
  // unless keep_input_open); keys at the terminal are typed later.
  std::string input_bytes{};
  bool keep_input_open = false;
  bool nonblocking_input = false;
  // The terminal is the program's controlling terminal, as in a login session.
  bool controlling_terminal = true;
  // Started by a shell with job control: a parent that leads the terminal's session and puts
  // the program into a foreground process group of its own, so that a stop really stops it.
  // The terminal is then always the controlling terminal.
  bool job_control = false;
  // With job control: started as `zobrilla &` is, in a process group of its own that is not
  // the terminal's foreground until the shell's fg.
  bool started_in_background = false;
  TerminalSize size{};
  // The local time of day the program reads, frozen by libfaketime; empty: the real clock.
  std::string frozen_time = "2024-06-01 12:00:00";
  std::vector<std::string> extra_environment{};  // "NAME=value"
  // The program's address-space limit in bytes (RLIMIT_AS, as `ulimit -v` sets it); 0: none.
  std::size_t address_space_limit = 0;
  // Keys typed at the terminal before the program starts, while the terminal still edits
  // lines itself (as keys typed while the previous command still runs).
  std::string typed_before_start{};
};

}  // namespace zobrilla::e2e
