// The output buffer: the bytes gathered, and written to the sink in one go.
#include "platform/output_channel.hpp"

namespace zobrilla {

void OutputChannel::flush() {
  if (used_ == 0) return;
  const std::string_view pending(buffer_.data(), used_);
  used_ = 0;  // before the write, which may unwind
  write_to_sink(pending);
}

// Pieces that do not all fit: each is placed where it fits, after a flush where it does not.
void OutputChannel::put_piece_by_piece(std::string_view bytes) {
  if (used_ + bytes.size() > capacity) return put_after_flush(bytes);
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void OutputChannel::put_after_flush(std::string_view bytes) {
  flush();
  if (bytes.size() >= capacity) return write_to_sink(bytes);
  std::memcpy(buffer_.data(), bytes.data(), bytes.size());
  used_ = bytes.size();
}

void OutputChannel::write_to_sink(std::string_view bytes) {
  if (dropping_) return;
  if (auto fault = sink_.write(bytes); fault && fault_handler_) fault_handler_(*fault);
}

}  // namespace zobrilla
