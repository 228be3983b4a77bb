// The output buffer of a byte stream, and the copy of the short pieces put into it.
#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/byte_streams.hpp"

namespace zobrilla {

// Copies the bytes to `to`.  A piece of 4 to 16 bytes, which most lines and answers are, is
// copied by the same four moves of 4 bytes whatever its length (at its start, 4 bytes on,
// 4 bytes before its last move, and at its end, overlapping in short pieces): a branch on the
// length of the trait words, which vary at random, is guessed wrong too often.  Shorter
// pieces are three bytes that cover them, longer ones go to memcpy.
inline void copy_bytes(char* to, std::string_view bytes) {
  const std::size_t size = bytes.size();
  const char* const from = bytes.data();
  if (size < 4) {
    if (size == 0) return;
    const char first = from[0], middle = from[size / 2], last = from[size - 1];
    to[0] = first, to[size / 2] = middle, to[size - 1] = last;
    return;
  }
  if (size > 16) return static_cast<void>(std::memcpy(to, from, size));
  const std::size_t last = size - 4;
  const std::size_t step = std::min<std::size_t>(last, 4);
  const std::size_t starts[4] = {0, step, last - step, last};
  char moves[4][4];
  for (int move = 0; move < 4; ++move) std::memcpy(moves[move], from + starts[move], 4);
  for (int move = 0; move < 4; ++move) std::memcpy(to + starts[move], moves[move], 4);
}

// A buffered byte stream: output is gathered in memory and written to the sink in one
// go when the buffer fills and whenever the program is about to wait, so that nothing
// is ever held back while the user looks at the screen.
class OutputChannel {
 public:
  explicit OutputChannel(ByteSink& sink) : sink_(sink) {}

  // The pieces one after the other, with one look at the room left for all of them.
  template <typename... Pieces>
  void put(const Pieces&... pieces) {
    const std::size_t size = (std::string_view(pieces).size() + ...);
    if (used_ + size > capacity) return (put_piece_by_piece(pieces), ...);
    char* at = buffer_.data() + used_;
    used_ += size;
    ((copy_bytes(at, pieces), at += std::string_view(pieces).size()), ...);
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

  void put_piece_by_piece(std::string_view bytes);
  void put_after_flush(std::string_view bytes);
  void write_to_sink(std::string_view bytes);

  ByteSink& sink_;
  std::array<char, capacity> buffer_;
  std::size_t used_ = 0;
  std::function<void(DeviceFault)> fault_handler_;
  bool dropping_ = false;
};

}  // namespace zobrilla
