#pragma once
#include <ostream>
#include <string>

namespace zobrilla::e2e {

// How the program ended, as waitpid() reported it.
struct ExitStatus {
  int wait_status = 0;

  bool exited() const;
  int code() const;  // after exited()
  bool killed() const;
  int signal() const;  // after killed()
  std::string described() const;  // "exit status 0", "killed by SIGTERM"

  // Compared with a number: the program exited with that code.
  friend bool operator==(const ExitStatus& status, int code) { return status.exited() && status.code() == code; }
};

void PrintTo(const ExitStatus& status, std::ostream* out);

}  // namespace zobrilla::e2e
