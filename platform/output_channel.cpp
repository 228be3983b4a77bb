#include "platform/output_channel.hpp"

namespace zobrilla {

void OutputChannel::flush() {
  if (used_ == 0) return;
  const std::string_view pending(buffer_.data(), used_);
  used_ = 0;  // before the hand-over, which may unwind
  hand_over(pending);
}

// Pieces that do not all fit: each is placed where it fits, after a flush where it does not.
void OutputChannel::put_piece_by_piece(std::string_view bytes) {
  if (used_ + bytes.size() > capacity) return put_after_flush(bytes);
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputChannel::put_after_flush(std::string_view bytes) {
  flush();
  if (bytes.size() >= capacity) return hand_over(bytes);
  std::memcpy(buffer_.data(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

void OutputChannel::hand_over(std::string_view bytes) {
  if (dropping_) return;
  if (auto fault = sink_.write(bytes); fault && fault_handler_) fault_handler_(*fault);
}

}  // namespace zobrilla
