#pragma once
#include <cstdint>

#include "e2e/harness/program_start.hpp"

// A shell with job control, as small as a test needs, that behaves as bash does: it leads the
// terminal's session, runs the program in a process group of its own (in the foreground
// unless started in the background), takes the terminal back with its own modes whenever the
// program stops, and stops it, writes to the terminal and continues it when the test says so.
// Orders come down one pipe, reports go up another.
namespace zobrilla::e2e::shell {

enum class Order : char {
  stop = 's',               // SIGTSTP to the program's group
  stop_from_outside = 'S',  // SIGSTOP to the program's process, as kill -STOP <pid> sends it
  write = 'w',              // the order's bytes written to the terminal, as a prompt would be
  continue_in_foreground = 'c',  // fg: the terminal given to the program's group, SIGCONT if it is stopped
  continue_in_background = 'b',  // bg (or kill -CONT): SIGCONT, the terminal kept by the shell
  take_terminal = 't',  // the terminal taken from the running program's group, as another job's would take it
};
struct OrderHeader {
  Order order;
  std::uint32_t length;  // of the bytes that follow
};

struct Report {
  enum class Event : std::int32_t { started, stopped, continued, wrote, ended };
  Event event;
  std::int32_t value;  // started: the program's pid; stopped: the signal; ended: the wait status
};

// In a forked child; never returns.
[[noreturn]] void run(const ProgramStart& start, int orders, int reports);

}  // namespace zobrilla::e2e::shell
