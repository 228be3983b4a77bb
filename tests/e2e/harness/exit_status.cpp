/*
 * The wait macros take the raw status apart, and PrintTo lets gtest show it in words when a
 * comparison fails.
 */
#include "e2e/harness/exit_status.hpp"

#include <sys/wait.h>

#include <cstring>

namespace zobrilla::e2e {

bool ExitStatus::exited() const { return WIFEXITED(wait_status); }
int ExitStatus::code() const { return WEXITSTATUS(wait_status); }
bool ExitStatus::killed() const { return WIFSIGNALED(wait_status); }
int ExitStatus::signal() const { return WTERMSIG(wait_status); }

std::string ExitStatus::described() const {
  if (exited()) return "exit status " + std::to_string(code());
  if (killed()) {
    // The name comes without its SIG prefix, and is null for an unknown signal, which is then
    // shown by number.
    const char* name = ::sigabbrev_np(signal());
    return "killed by " + (name ? "SIG" + std::string(name) : "signal " + std::to_string(signal()));
  }
  return "wait status " + std::to_string(wait_status);
}

void PrintTo(const ExitStatus& status, std::ostream* out) { *out << status.described(); }

}  // namespace zobrilla::e2e
