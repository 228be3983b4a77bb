#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "e2e/harness/exit_status.hpp"
#include "e2e/harness/job_control_shell.hpp"
#include "e2e/harness/program_start.hpp"

namespace zobrilla::e2e {

// The program's process as the test sees it: started directly (leading a session of its
// own), or under the job-control shell, which reports what becomes of it.
class ProgramProcess {
 public:
  ProgramProcess(const ProgramStart& start, bool job_control);
  ~ProgramProcess();  // kills whatever still runs
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t pid() const { return program_; }
  // The shell's reports, for the caller's poll; -1 without a shell.
  int report_pipe() const { return reports_; }
  // Takes the reports, or reaps the program; true when anything changed.
  bool collect();

  bool ended() const { return status_.has_value(); }
  const std::optional<ExitStatus>& status() const { return status_; }
  bool stopped() const;  // by the shell's word, or /proc's without a shell
  int times_continued() const { return times_continued_; }
  int times_stopped() const { return times_stopped_; }
  int stop_signal() const { return stop_signal_; }  // of the last stop
  bool has_shell() const { return shell_ > 0; }

  // Orders for the shell; only with job control.
  void order(shell::Order order, std::string_view bytes = {});

 private:
  bool take(const shell::Report& report);

  pid_t program_ = -1;
  pid_t shell_ = -1;
  int orders_ = -1;
  int reports_ = -1;
  std::string unread_reports_;
  std::optional<ExitStatus> status_;
  bool reported_stopped_ = false;
  int times_continued_ = 0;
  int times_stopped_ = 0;
  int stop_signal_ = 0;
};

}  // namespace zobrilla::e2e
