// Files, pipes and devices read and written through their handles.
#include "platform/windows/handle_streams.hpp"

#include <algorithm>
#include <limits>

namespace zobrilla {
namespace {

// A single call moves at most this much: its count is a DWORD.
constexpr std::size_t largest_transfer = 1U << 30;

DWORD transfer_size(std::size_t size) { return static_cast<DWORD>(std::min(size, largest_transfer)); }

// The end of the input: an exhausted file, or a pipe whose writer has closed it.
bool is_end(DWORD error) { return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE; }

}  // namespace

std::optional<DeviceFault> device_fault_of_error(DWORD error) {
  switch (error) {
    // Refused without a fault of the device: output goes on, nothing is reported.
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: case ERROR_FILE_TOO_LARGE: return std::nullopt;
    // Write-protected, locked or in use by another program.
    case ERROR_WRITE_PROTECT: case ERROR_ACCESS_DENIED: case ERROR_LOCK_VIOLATION: case ERROR_SHARING_VIOLATION:
      return DeviceFault::permission_denied;
    // No such unit: the device is gone, the reader of a pipe has gone, or the stream was never opened.
    case ERROR_BAD_UNIT: case ERROR_DEV_NOT_EXIST: case ERROR_INVALID_HANDLE: case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE: case ERROR_PIPE_NOT_CONNECTED:
      return DeviceFault::unit_missing;
    case ERROR_OUT_OF_PAPER: return DeviceFault::out_of_paper;
    case ERROR_WRITE_FAULT: return DeviceFault::write_fault;
    case ERROR_SEM_TIMEOUT: case ERROR_TIMEOUT: return DeviceFault::device_not_ready;
    case ERROR_NOT_READY: return DeviceFault::disk_not_ready;
    case ERROR_UNRECOGNIZED_MEDIA: case ERROR_WRONG_DISK: return DeviceFault::unknown_medium;
    default: return DeviceFault::other;  // ERROR_CRC, ERROR_GEN_FAILURE and the like
  }
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR &&
         ::GetConsoleMode(handle, &mode) != 0;
}

std::optional<DeviceFault> HandleSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (::WriteFile(handle_, bytes.data(), transfer_size(bytes.size()), &written, nullptr) == 0) {
      return device_fault_of_error(::GetLastError());
    }
    if (written == 0) return std::nullopt;  // cut short without a fault
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

// An empty pipe is looked at again every few milliseconds while the wait looks out for a
// break: a read of it could not be cut short.
bool HandleSource::break_came_while_pipe_empty() {
  constexpr DWORD look_again_ms = 10;
  if (break_event_ == nullptr || ::GetFileType(handle_) != FILE_TYPE_PIPE) return false;
  for (;;) {
    DWORD waiting = 0;
    // A pipe that cannot be looked at (its writer has gone) is left to the read to report.
    if (::PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting > 0) return false;
    if (::WaitForSingleObject(break_event_, look_again_ms) == WAIT_OBJECT_0) return true;
  }
}

ReadOutcome HandleSource::read(std::span<unsigned char> into) {
  if (break_came_while_pipe_empty()) return {ReadOutcome::Kind::interrupted};
  DWORD got = 0;
  if (::ReadFile(handle_, into.data(), transfer_size(into.size()), &got, nullptr) == 0) {
    const DWORD error = ::GetLastError();
    if (is_end(error)) return {ReadOutcome::Kind::end};
    return {ReadOutcome::Kind::fault, 0, device_fault_of_error(error).value_or(DeviceFault::other)};
  }
  if (got == 0) return {ReadOutcome::Kind::end};
  return {ReadOutcome::Kind::data, got};
}

// A pipe is looked at for bytes or its end; a file or a device never makes a read wait long.
bool HandleSource::readable_within(std::chrono::milliseconds wait) {
  if (::GetFileType(handle_) != FILE_TYPE_PIPE) return true;
  const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(std::max<long long>(wait.count(), 0));
  for (;;) {
    DWORD waiting = 0;
    if (::PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting > 0) return true;
    if (::GetTickCount64() >= until) return false;
    ::Sleep(1);
  }
}

void HandleSource::unread(std::size_t untaken_bytes) {
  if (untaken_bytes == 0 || ::GetFileType(handle_) != FILE_TYPE_DISK) return;
  LARGE_INTEGER back{};
  back.QuadPart = -static_cast<LONGLONG>(std::min<std::size_t>(untaken_bytes, std::numeric_limits<LONGLONG>::max()));
  ::SetFilePointerEx(handle_, back, nullptr, FILE_CURRENT);
}

}  // namespace zobrilla
