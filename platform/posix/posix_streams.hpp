// The standard streams over file descriptors, as the console services read and write them.
#pragma once
#include "platform/byte_streams.hpp"

namespace zobrilla {

// A standard stream's file descriptor as a byte sink.
class FileDescriptorSink final : public ByteSink {
 public:
  explicit FileDescriptorSink(int fd) : fd_(fd) {}
  std::optional<DeviceFault> write(std::string_view bytes) override;

 private:
  int fd_;
};

// A standard stream's file descriptor as a byte source.  A break that the terminal's
// interrupt raised ends a read at once, whenever it comes.
class FileDescriptorSource final : public ByteSource {
 public:
  enum class Breaks {
    interrupt_the_read,  // the read comes back interrupted, and the caller takes the break
    as_interrupt_code,   // the keyboard's terminal: the break comes as the code of Ctrl+C
  };
  static constexpr unsigned char interrupt_code = 3;

  explicit FileDescriptorSource(int fd, Breaks breaks = Breaks::interrupt_the_read) : fd_(fd), breaks_(breaks) {}
  ReadOutcome read(std::span<unsigned char> into) override;
  bool readable_within(std::chrono::milliseconds wait) override;
  void discard_typed_ahead() override;
  void unread(std::size_t untaken_bytes) override;

  // For as long as a display is shown, be the stream the keyboard's terminal or a redirected
  // one: a change of the display's terminal (a resize, a continue) ends a wait for the stream
  // as well, and the read comes back interrupted, so that its reader follows the change.
  void end_waits_for_display_changes() { display_changes_end_waits_ = true; }

  // The next `count` bytes were typed while the terminal still edited lines itself, which
  // turned the carriage return of Enter into a line feed: each line feed among them is
  // given as the carriage return it was.
  void take_as_typed_before_raw(std::size_t count) { typed_before_raw_ = count; }

 private:
  ReadOutcome pending_break(std::span<unsigned char> into);
  void give_enter_back(std::span<unsigned char> bytes);

  int fd_;
  Breaks breaks_;
  bool display_changes_end_waits_ = false;
  std::size_t typed_before_raw_ = 0;
};

// How the system's error number sorts into the kinds of device fault; none for a write
// refused without a fault of the device (a full disk, a file-size limit).
std::optional<DeviceFault> device_fault_of_error(int error_number);

}  // namespace zobrilla
