#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/byte_streams.hpp"

namespace zobrilla {

// A buffered byte stream: output is gathered in memory and handed to the sink in one
// write when the buffer fills and whenever the program is about to wait, so that nothing
// is ever held back while the user looks at the screen.
class OutputChannel {
 public:
  explicit OutputChannel(ByteSink& sink) : sink_(sink) { buffer_.reserve(capacity); }

  void put(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > capacity) flush();
    if (bytes.size() >= capacity) return hand_over(bytes);
    buffer_.append(bytes);
  }
  void put(char byte) {
    if (buffer_.size() == capacity) flush();
    buffer_.push_back(byte);
  }
  void flush() {
    if (buffer_.empty()) return;
    std::string pending;
    pending.swap(buffer_);
    buffer_.reserve(capacity);
    hand_over(pending);
  }
  // What happens when the device behind the stream fails; the handler may unwind.
  void on_device_fault(std::function<void(DeviceFault)> handler) { fault_handler_ = std::move(handler); }
  // After a fault has been reported, output that cannot reach the device is dropped.
  void drop_output() { dropping_ = true; buffer_.clear(); }

 private:
  static constexpr std::size_t capacity = 64 * 1024;

  void hand_over(std::string_view bytes) {
    if (dropping_) return;
    if (auto fault = sink_.write(bytes); fault && fault_handler_) fault_handler_(*fault);
  }

  ByteSink& sink_;
  std::string buffer_;
  std::function<void(DeviceFault)> fault_handler_;
  bool dropping_ = false;
};

}  // namespace zobrilla
