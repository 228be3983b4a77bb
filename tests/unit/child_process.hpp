#pragma once
#include <sys/wait.h>
#include <unistd.h>

namespace zobrilla::testing {

// Runs `body` in a child process of a session of its own, and gives its wait status: the
// signals the child takes in hand, the stops it is sent (discarded in an orphaned process
// group) and its death leave the test's own process alone.  `body` returns the exit code.
template <class Body>
int status_of_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace zobrilla::testing
