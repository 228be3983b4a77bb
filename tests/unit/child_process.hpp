#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace zobrilla::testing {

// The signals the program takes in hand at their default actions, whatever the tests were
// started with (a background job of a shell without job control ignores SIGINT, and a
// signal found ignored stays ignored).
inline void as_a_shell_starts_it() {
  for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) std::signal(number, SIG_DFL);
}

// Runs `body` in a child process of a session of its own, and gives its wait status: the
// signals the child takes in hand, the stops it is sent (discarded in an orphaned process
// group) and its death leave the test's own process alone.  `body` returns the exit code.
template <class Body>
int status_of_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    as_a_shell_starts_it();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace zobrilla::testing
