/*
 * Starts the program as a direct child or below a forked job-control shell, and shows the test the
 * same picture of it either way. Without a shell, collect asks waitpid; with one, it cuts the
 * report pipe's bytes into reports, and take turns them into the pid, the counts and the status.
 * Orders travel the other way. Once a status is set it is final, and collect does nothing more.
 */
#include "e2e/harness/program_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "e2e/harness/descriptors.hpp"
#include "e2e/harness/process_state.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int started_report_timeout_ms = 10'000;

}  // namespace

ProgramProcess::ProgramProcess(const ProgramStart& start, bool job_control) {
  if (!job_control) {
    program_ = ::fork();
    if (program_ == 0) become_program(start, true);
    return;
  }
  int orders[2];
  int reports[2];
  // Close-on-exec keeps these ends out of the program that is executed later.
  if (::pipe2(orders, O_CLOEXEC) != 0 || ::pipe2(reports, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  shell_ = ::fork();
  if (shell_ == 0) shell::run(start, orders[0], reports[1]);
  ::close(orders[0]);
  ::close(reports[1]);
  orders_ = orders[1];
  reports_ = reports[0];
  add_status_flags(reports_, O_NONBLOCK);
  // The program's pid is known only from the shell's started report, so the constructor collects
  // until take has set it.
  pollfd entry{reports_, POLLIN, 0};
  while (program_ < 0 && ::poll(&entry, 1, started_report_timeout_ms) > 0 && reports_ >= 0) collect();
  if (program_ < 0) throw std::runtime_error("the job-control shell did not start the program");
}

ProgramProcess::~ProgramProcess() {
  // Once the program has ended, its pid may belong to another process, so it is not signalled
  // then.
  if (!ended() && program_ > 0) ::kill(program_, SIGKILL);
  // Below a shell the program is not this process's child, so only the shell can be waited for.
  if (has_shell()) {
    close_fd(orders_);
    ::kill(shell_, SIGKILL);
    ::waitpid(shell_, nullptr, 0);
    close_fd(reports_);
  } else if (!ended() && program_ > 0) {
    ::waitpid(program_, nullptr, 0);
  }
}

bool ProgramProcess::collect() {
  if (ended()) return false;
  if (!has_shell()) {
    int status = 0;
    if (::waitpid(program_, &status, WNOHANG) != program_) return false;
    status_ = ExitStatus{status};
    return true;
  }
  read_available(reports_, unread_reports_);
  bool changed = false;
  shell::Report report{};
  // A read may end in the middle of a report: of 20 bytes, two reports of 8 are taken and 4 stay
  // for the next call.
  while (unread_reports_.size() >= sizeof report) {
    std::memcpy(&report, unread_reports_.data(), sizeof report);
    unread_reports_.erase(0, sizeof report);
    // take stands first so that it runs for each report; after the || it would be skipped once
    // changed is true.
    changed = take(report) || changed;
  }
  return changed;
}

bool ProgramProcess::take(const shell::Report& report) {
  using Event = shell::Report::Event;
  switch (report.event) {
    case Event::started: program_ = report.value; break;
    case Event::stopped:
      reported_stopped_ = true;
      ++times_stopped_;
      stop_signal_ = report.value;
      break;
    case Event::continued:
      reported_stopped_ = false;
      ++times_continued_;
      break;
    case Event::wrote: break;
    case Event::ended: status_ = ExitStatus{report.value}; break;
  }
  return true;
}

// The flag may still be set from a stop before the end, so the end is checked first.
bool ProgramProcess::stopped() const {
  if (ended()) return false;
  return has_shell() ? reported_stopped_ : proc::is_stopped(program_);
}

void ProgramProcess::order(shell::Order order, std::string_view bytes) {
  if (!has_shell()) throw std::logic_error("job control needs Launch::job_control");
  // The header goes out as raw memory, which works because the shell is a fork of this process and
  // shares its layout.
  const shell::OrderHeader header{order, static_cast<std::uint32_t>(bytes.size())};
  write_all(orders_, std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(bytes));
}

}  // namespace zobrilla::e2e
