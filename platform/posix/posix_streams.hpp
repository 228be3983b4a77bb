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

// A standard stream's file descriptor as a byte source.
class FileDescriptorSource final : public ByteSource {
 public:
  explicit FileDescriptorSource(int fd) : fd_(fd) {}
  ReadOutcome read(std::span<unsigned char> into) override;
  bool readable_within(std::chrono::milliseconds wait) override;
  void discard_typed_ahead() override;
  void give_back(std::size_t untaken_bytes) override;

 private:
  int fd_;
};

// How the system's error number sorts into the kinds of device fault; none for an error
// that is no fault of the device (a full disk, a closed pipe).
std::optional<DeviceFault> device_fault_of_error(int error_number);

}  // namespace zobrilla
