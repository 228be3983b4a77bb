// The standard streams as Windows handles: files, pipes and devices read and written as bytes.
#pragma once
#include <windows.h>

#include "platform/byte_streams.hpp"

namespace zobrilla {

// A handle written with WriteFile, byte for byte: no line end is translated, and on a
// console the bytes are taken in its output code page.
class HandleSink final : public ByteSink {
 public:
  explicit HandleSink(HANDLE handle) : handle_(handle) {}
  std::optional<DeviceFault> write(std::string_view bytes) override;

 private:
  HANDLE handle_;
};

// A standard input that is not the console, read with ReadFile.  The end of a file, and a
// pipe whose writer has gone, are its end.  A wait for a pipe ends when `break_event` is
// set: the read comes back interrupted, and the caller takes the break.
class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(HANDLE handle, HANDLE break_event = nullptr) : handle_(handle), break_event_(break_event) {}
  ReadOutcome read(std::span<unsigned char> into) override;
  bool readable_within(std::chrono::milliseconds wait) override;
  void discard_typed_ahead() override {}
  void unread(std::size_t untaken_bytes) override;

 private:
  bool break_came_while_pipe_empty();

  HANDLE handle_;
  HANDLE break_event_;
};

// How a Windows error code sorts into the kinds of device fault; none for a write refused
// without a fault of the device (a full disk).
std::optional<DeviceFault> device_fault_of_error(DWORD error);

// True for a handle of the console itself: a character device that answers as a console.
bool is_console(HANDLE handle);

}  // namespace zobrilla
