// The standard streams over file descriptors.
#include "platform/posix/posix_streams.hpp"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/descriptor_wait.hpp"
#include "platform/posix/signals.hpp"

namespace zobrilla {

std::optional<DeviceFault> device_fault_of_error(int error_number) {
  switch (error_number) {
    // Refused without a fault of the device: output goes on, nothing is reported.
    case ENOSPC: case EDQUOT: case EFBIG: return std::nullopt;
    // The reader of a pipe has gone: the unit is not there any more.
    case EPIPE: return DeviceFault::unit_missing;
    // Write-protected, locked or in use by another program.
    case EACCES: case EPERM: case EROFS: case ETXTBSY: case EBUSY: return DeviceFault::permission_denied;
    // No such unit: the device is gone, or the stream was never opened.
    case ENXIO: case ENODEV: case EBADF: return DeviceFault::unit_missing;
    case ETIMEDOUT: return DeviceFault::device_not_ready;
#ifdef ENOMEDIUM  // Linux's own, as is EMEDIUMTYPE
    case ENOMEDIUM: return DeviceFault::disk_not_ready;
#endif
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE: return DeviceFault::unknown_medium;
#endif
    default: return DeviceFault::other;  // EIO among them
  }
}

std::optional<DeviceFault> FileDescriptorSink::write(std::string_view bytes) {
  const signals::WholeWrite whole;  // a stop waits for the end, so no sequence is cut
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_for(fd_, POLLOUT, -1);
      continue;
    }
    // Cut short or refused: a device fault comes back, anything else is dropped.
    return written < 0 ? device_fault_of_error(errno) : std::nullopt;
  }
  return std::nullopt;
}

ReadOutcome FileDescriptorSource::read(std::span<unsigned char> into) {
  for (;;) {
    // The wait comes before the read, also for a stream left non-blocking: a break ends it.
    switch (signals::wait_until_readable(fd_, display_changes_end_waits_)) {
      case signals::Wait::readable: break;
      case signals::Wait::interrupted: return {ReadOutcome::Kind::interrupted};
      case signals::Wait::break_pending: return pending_break(into);
    }
    const ssize_t got = ::read(fd_, into.data(), into.size());
    if (got > 0) {
      if (typed_before_raw_ > 0) give_enter_back(into.first(static_cast<std::size_t>(got)));
      return {ReadOutcome::Kind::data, static_cast<std::size_t>(got)};
    }
    if (got == 0) return {ReadOutcome::Kind::end};
    if (errno == EINTR) return {ReadOutcome::Kind::interrupted};
    if (errno == EAGAIN || errno == EWOULDBLOCK) continue;  // taken by another reader
    // A hung-up terminal (EIO) and any other error end the input through the fault report.
    const auto fault = device_fault_of_error(errno);
    return {ReadOutcome::Kind::fault, 0, fault.value_or(DeviceFault::other)};
  }
}

// The terminal's own code for its interrupt key, as it arrives when the terminal is raw:
// the keyboard takes the break in its turn.  A stream that is not the keyboard's terminal
// leaves the break to the caller.
ReadOutcome FileDescriptorSource::pending_break(std::span<unsigned char> into) {
  if (breaks_ != Breaks::as_interrupt_code || into.empty() || !signals::take_pending_break()) {
    return {ReadOutcome::Kind::interrupted};
  }
  into[0] = interrupt_code;
  return {ReadOutcome::Kind::data, 1};
}

void FileDescriptorSource::give_enter_back(std::span<unsigned char> bytes) {
  constexpr unsigned char line_feed = '\n';
  constexpr unsigned char carriage_return = '\r';
  const std::size_t count = std::min(bytes.size(), typed_before_raw_);
  std::replace(bytes.begin(), bytes.begin() + static_cast<long>(count), line_feed, carriage_return);
  typed_before_raw_ -= count;
}

bool FileDescriptorSource::readable_within(std::chrono::milliseconds wait) {
  return wait_for(fd_, POLLIN, static_cast<int>(wait.count()));
}

void FileDescriptorSource::discard_typed_ahead() {
  typed_before_raw_ = 0;
  if (::isatty(fd_)) ::tcflush(fd_, TCIFLUSH);
}

void FileDescriptorSource::unread(std::size_t untaken_bytes) {
  struct stat status {};
  if (untaken_bytes == 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return;
  ::lseek(fd_, -static_cast<off_t>(untaken_bytes), SEEK_CUR);
}

}  // namespace zobrilla
