#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/byte_streams.hpp"

namespace zobrilla {

// A buffered byte stream: output is gathered in memory and handed to the sink in one
// write when the buffer fills and whenever the program is about to wait, so that nothing
// is ever held back while the user looks at the screen.
class OutputChannel {
 public:
  explicit OutputChannel(ByteSink& sink) : sink_(sink) {}

  void put(std::string_view bytes) {
    if (used_ + bytes.size() > capacity) return put_after_flush(bytes);
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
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

  void put_after_flush(std::string_view bytes);
  void hand_over(std::string_view bytes);

  ByteSink& sink_;
  std::array<char, capacity> buffer_;
  std::size_t used_ = 0;
  std::function<void(DeviceFault)> fault_handler_;
  bool dropping_ = false;
};

}  // namespace zobrilla
