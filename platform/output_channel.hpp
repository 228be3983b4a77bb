#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/byte_streams.hpp"

namespace zobrilla {

// Copies the bytes to `to`, without a call for the short pieces that most lines and answers
// are.  Pieces of 4 to 16 bytes are copied by four overlapping moves of 4 bytes whatever their
// length, and pieces of 1 to 3 by three moves of a byte, with no branch on the length that a
// processor could guess wrong while the length is still being worked out.
//
// Always inline: a call would cost more than the copy, and the lengths of most pieces are
// known where they are put, which leaves only their moves.
[[gnu::always_inline]] inline void copy_bytes(char* to, std::string_view bytes) {
  const std::size_t size = bytes.size();
  if (size - 4 > 12) {
    if (size - 1 < 3) {
      const char first = bytes[0], middle = bytes[size / 2], last = bytes[size - 1];
      to[0] = first, to[size / 2] = middle, to[size - 1] = last;
    } else {
      std::memcpy(to, bytes.data(), size);
    }
    return;
  }
  // Four moves, each at most 4 bytes after the one before, at about a third and two thirds
  // of the way: 11/32 and 11/16 of the last start, in adds and shifts.
  const std::size_t last = size - 4;
  const std::size_t eleven_times = last * 11;
  const std::size_t offsets[4] = {0, eleven_times >> 5, eleven_times >> 4, last};
  char moves[4][4];
  for (int move = 0; move < 4; ++move) std::memcpy(moves[move], bytes.data() + offsets[move], 4);
  for (int move = 0; move < 4; ++move) std::memcpy(to + offsets[move], moves[move], 4);
}

// A buffered byte stream: output is gathered in memory and handed to the sink in one
// write when the buffer fills and whenever the program is about to wait, so that nothing
// is ever held back while the user looks at the screen.
//
// Putting bytes is inline and copies them only; the hand-over when the buffer is full is
// not, so that the callers stay small.
class OutputChannel {
 public:
  explicit OutputChannel(ByteSink& sink) : sink_(sink) {}

  void put(std::string_view bytes) {
    if (!fits(bytes.size())) return put_after_flush(bytes);
    char* const at = buffer_.data() + used_;
    used_ += bytes.size();  // before the copy, which the compiler must take to change anything
    copy_bytes(at, bytes);
  }
  // Two pieces, one after the other, with one look at the room: a line and its line end.
  void put(std::string_view first, std::string_view second) {
    if (!fits(first.size() + second.size())) {
      put(first);
      return put(second);
    }
    char* const at = buffer_.data() + used_;
    used_ += first.size() + second.size();
    copy_bytes(at, first);
    copy_bytes(at + first.size(), second);
  }
  // Three pieces with one look at the room: a question, an answer and its line end.
  void put(std::string_view first, std::string_view second, std::string_view third) {
    if (!fits(first.size() + second.size() + third.size())) {
      put(first);
      return put(second, third);
    }
    char* const at = buffer_.data() + used_;
    used_ += first.size() + second.size() + third.size();
    copy_bytes(at, first);
    copy_bytes(at + first.size(), second);
    copy_bytes(at + first.size() + second.size(), third);
  }
  void put(char byte) {
    if (used_ == capacity) flush();
    buffer_[used_++] = byte;
  }
  void flush();
  // What happens when the device behind the stream fails; the handler may unwind.
  void on_device_fault(std::function<void(DeviceFault)> handler) { fault_handler_ = std::move(handler); }
  // After a fault has been reported, output that cannot reach the device is dropped.
  void drop_output() {
    dropping_ = true;
    used_ = 0;
  }

 private:
  static constexpr std::size_t capacity = 64 * 1024;

  // Whether that many bytes more fit into the buffer.  The sum cannot overflow: the buffer
  // holds at most its capacity, and a piece is at most what memory can hold.  Put as a sum,
  // a piece of known length is one comparison with the bytes used.
  bool fits(std::size_t count) const { return used_ + count <= capacity; }
  void put_after_flush(std::string_view bytes);
  void hand_over(std::string_view bytes);

  ByteSink& sink_;
  std::array<char, capacity> buffer_;
  std::size_t used_ = 0;
  std::function<void(DeviceFault)> fault_handler_;
  bool dropping_ = false;
};

}  // namespace zobrilla
