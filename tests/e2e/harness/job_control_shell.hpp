#pragma once
#include <cstdint>

#include "e2e/harness/program_start.hpp"

// A shell with job control, as small as a test needs: it leads the terminal's session, runs
// the program in a foreground process group of its own, and stops it, writes to the terminal
// and continues it when the test says so.  Orders come down one pipe, reports go up another.
namespace zobrilla::e2e::shell {

enum class Order : char {
  stop = 's',            // SIGTSTP to the program's group
  write = 'w',           // the order's bytes written to the terminal, as a prompt would be
  continue_in_foreground = 'c',  // the terminal given back to the program's group, then SIGCONT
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
