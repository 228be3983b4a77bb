/*
 * Answers questions about another process from its text files under /proc, read afresh at each
 * call. Everything goes through whole_file, which gives an empty text for a process that is gone;
 * the answers are then false, -1 for the bytes read and 0 for the CPU time. Each answer is a
 * snapshot, and the process may have moved on by the time it is used.
 */
#include "e2e/harness/process_state.hpp"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <sstream>
#include <string>

namespace zobrilla::e2e::proc {
namespace {

// Where a blocking call keeps its time-out, and how "none" is written there.
enum class NoTimeout { always, null_pointer, negative_number };
struct BlockingCall {
  long number;
  int timeout_argument;
  NoTimeout when;
};

// The second value is the time-out's place among the arguments, counted from 0: in poll(fds, nfds,
// timeout) it is 2. A read has no time-out, so its 0 has no effect. Calls under #ifdef do not
// exist on every architecture.
constexpr BlockingCall blocking_calls[] = {
    {SYS_read, 0, NoTimeout::always},
    {SYS_ppoll, 2, NoTimeout::null_pointer},
    {SYS_pselect6, 4, NoTimeout::null_pointer},
    {SYS_epoll_pwait, 3, NoTimeout::negative_number},
#ifdef SYS_poll
    {SYS_poll, 2, NoTimeout::negative_number},
#endif
#ifdef SYS_select
    {SYS_select, 4, NoTimeout::null_pointer},
#endif
#ifdef SYS_epoll_wait
    {SYS_epoll_wait, 3, NoTimeout::negative_number},
#endif
};

bool without_timeout(const BlockingCall& call, unsigned long long argument) {
  switch (call.when) {
    case NoTimeout::always: return true;
    case NoTimeout::null_pointer: return argument == 0;
    // Only the low 32 bits belong to the int: -1 may show as ffffffff or as ffffffffffffffff, and
    // both come out as -1 here.
    case NoTimeout::negative_number: return static_cast<int>(argument & 0xFFFFFFFFULL) < 0;  // an int argument
  }
  return false;
}

std::string contents_of(pid_t pid, const char* name) { return whole_file("/proc/" + std::to_string(pid) + "/" + name); }

// The fields of /proc/PID/stat after the command name (which may hold blanks), from the state on.
std::istringstream stat_fields(pid_t pid) {
  const std::string all = contents_of(pid, "stat");
  // The name may itself hold a parenthesis, so the last one counts: "42 (a) b) S 1" gives "S 1",
  // the 2 skipping the parenthesis and the blank.
  const std::size_t name_end = all.rfind(')');
  return std::istringstream(name_end == std::string::npos ? std::string() : all.substr(name_end + 2));
}

}  // namespace

std::string whole_file(const std::string& path) {
  std::string contents;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return contents;
  char block[4096];
  // Read until the end instead of by size, because files of /proc generally report a size of 0.
  for (ssize_t got; (got = ::read(fd, block, sizeof block)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    contents.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

bool waits_without_timeout(pid_t pid) {
  // "NUMBER ARG1 ... ARG6 SP PC" while blocked in a call; "running" or "-1 ..." otherwise.
  std::istringstream fields(contents_of(pid, "syscall"));
  long number = -1;
  std::array<unsigned long long, 6> arguments{};
  if (!(fields >> number)) return false;
  // The call's number is decimal, its arguments hexadecimal, so the base changes only here.
  // "running" has already failed at the number; "-1" is followed by just two values, which cannot
  // fill six arguments.
  for (auto& argument : arguments) fields >> std::hex >> argument;
  if (!fields) return false;
  for (const BlockingCall& call : blocking_calls) {
    if (call.number == number) return without_timeout(call, arguments[static_cast<std::size_t>(call.timeout_argument)]);
  }
  return false;
}

bool blocked_in_write(pid_t pid) {
  std::istringstream fields(contents_of(pid, "syscall"));
  long number = -1;
  return fields >> number && (number == SYS_write || number == SYS_writev);
}

bool signal_pending(pid_t pid, int number) {
  std::istringstream lines(contents_of(pid, "status"));
  // Signal 1 is bit 0 of the mask, so SIGTSTP, 20 on most Linux systems, is bit 19, or 80000 in
  // hexadecimal. The number must be at least 1.
  const unsigned long long bit = 1ULL << (number - 1);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
    if (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & bit) return true;
  }
  return false;
}

bool is_stopped(pid_t pid) {
  char state = '?';
  stat_fields(pid) >> state;
  return state == 'T' || state == 't';
}

long bytes_read(pid_t pid) {
  std::istringstream fields(contents_of(pid, "io"));
  std::string name;
  long value = 0;
  while (fields >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

// Fields are read as text because the first, the state, is a letter; only the two times are
// converted.
long cpu_ticks(pid_t pid) {
  std::istringstream fields = stat_fields(pid);
  std::string field;
  long user = 0;
  long system = 0;
  // Counted from the state, field 3 of stat(5): utime is field 14, stime field 15.
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stol(field);
    if (index == 15) {
      system = std::stol(field);
      break;
    }
  }
  return user + system;
}

}  // namespace zobrilla::e2e::proc
