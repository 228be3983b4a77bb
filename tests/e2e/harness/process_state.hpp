#pragma once
#include <sys/types.h>

#include <string>

// What /proc tells of a running process.
namespace zobrilla::e2e::proc {

// The whole of a file, or as much of it as could be read: a file of /proc that belongs to
// a process which ends while it is read fails half-way (ESRCH), and that is no error here.
std::string whole_file(const std::string& path);

// Blocked in a read, or in a wait for input without a time-out.  A wait with a time-out (as
// for the rest of a lone Esc) is not idle: something happens when it runs out.
bool waits_without_timeout(pid_t pid);
// Blocked in a write (to a terminal whose output is held, say).
bool blocked_in_write(pid_t pid);
// A signal that has come and waits while the process holds it off (sent to the process or
// to its group).
bool signal_pending(pid_t pid, int number);
// Stopped by a signal (job control) or by a tracer.
bool is_stopped(pid_t pid);
// Bytes the process has read (or consumed) so far: rchar of /proc/PID/io.
long bytes_read(pid_t pid);
// CPU time used so far, user and system, in clock ticks.
long cpu_ticks(pid_t pid);

}  // namespace zobrilla::e2e::proc
