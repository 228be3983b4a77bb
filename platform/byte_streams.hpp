// The byte streams of the platform: where bytes are read from and written to.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/device_fault.hpp"

namespace zobrilla {

// Standard output (or the terminal) as a byte stream.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes the bytes to the system.  A write that the system refuses or cuts short without
  // a fault of the device (a full disk, a file-size limit) is dropped without a word; a
  // fault of the device itself comes back, and so does a pipe whose reader has gone.
  virtual std::optional<DeviceFault> write(std::string_view bytes) = 0;
};

struct ReadOutcome {
  // interrupted: a signal came while the read waited; the caller looks at what the signal
  // brought (a pending break, say) and reads again.
  enum class Kind { data, end, fault, interrupted };
  Kind kind = Kind::end;
  std::size_t count = 0;  // bytes read, when kind is data (at least one)
  DeviceFault fault = DeviceFault::other;
};

// Standard input (or the terminal's keyboard) as a byte stream.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits until at least one byte, the end or a fault.
  virtual ReadOutcome read(std::span<unsigned char> into) = 0;
  // True when a read would not wait: bytes are there (or the end is).  A zero wait only looks.
  virtual bool readable_within(std::chrono::milliseconds wait) = 0;
  // Drops what has been typed and not yet read (a terminal); nothing for other streams.
  virtual void discard_typed_ahead() = 0;
  // The bytes read but never taken: a regular file moves its offset back over them, so
  // the next reader of the file goes on just after the last byte the program took.
  virtual void unread(std::size_t untaken_bytes) = 0;
};

}  // namespace zobrilla
