#pragma once
// Standard input as time brings it, for the tests of what waits for keys: bytes that arrive
// a delay after the read before them, and signals that interrupt the wait for them.  A read
// waits for whatever comes next; readable_within tells whether it has come by the end of the
// wait.  Time passes only by those waits, by a read that waits for its bytes to come, and by
// the pauses a PausingClock lets pass (or its own, as the keyboard's clock).
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_streams.hpp"
#include "platform/clock.hpp"

namespace zobrilla::testing {

class TimedInput final : public ByteSource, public Clock {
 public:
  using milliseconds = std::chrono::milliseconds;
  // Bytes that only a read which waits for them takes: no wait of readable_within is long
  // enough.
  static constexpr milliseconds never = milliseconds::max();

  // What comes next: bytes, `delay` after the read before them, or a signal that interrupts
  // the read.  `then` runs as the step is taken: what the signal tells of, or a change that
  // comes just after the wait for the bytes has ended.
  struct Step {
    std::string bytes{};
    milliseconds delay{0};
    bool interrupts = false;
    std::function<void()> then{};
  };

  TimedInput() = default;
  explicit TimedInput(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {}

  TimedInput& then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Time that passes while the reader does something else: bytes on their way may arrive.
  void pass(milliseconds time) { waited_ += time; }
  bool all_taken() const { return steps_.empty(); }

  ReadOutcome read(std::span<unsigned char> into) override {
    note("read");
    if (signal_pending && signal_pending()) {
      // A reader that never follows the signal would be interrupted for ever: its input ends.
      return ++interruptions_unfollowed_ < 100 ? interrupted : ReadOutcome{ReadOutcome::Kind::end};
    }
    interruptions_unfollowed_ = 0;
    if (steps_.empty()) return {ReadOutcome::Kind::end};
    // A read that waits for its bytes lets time pass until they come (bytes that come only
    // to a read come at once).
    const bool waits_for_bytes = offset_ == 0 && !steps_.front().interrupts && steps_.front().delay != never;
    last_read_ += waits_for_bytes ? std::max(waited_, steps_.front().delay) : waited_;
    waited_ = milliseconds{0};
    if (steps_.front().interrupts) {
      const Step signal = take_step();
      if (signal.then) signal.then();
      return interrupted;
    }
    if (at_each_read) at_each_read();
    if (offset_ == 0 && steps_.front().then) std::exchange(steps_.front().then, nullptr)();
    return {ReadOutcome::Kind::data, copy_bytes(into)};
  }

  bool readable_within(milliseconds wait) override {
    waits.push_back(wait);
    if (steps_.empty() || offset_ > 0) return true;
    if (!steps_.front().interrupts && steps_.front().delay <= waited_ + wait) {
      waited_ = std::max(waited_, steps_.front().delay);
      return true;
    }
    waited_ += wait;
    return false;
  }

  // Drops every byte that has arrived and is not yet read.
  void discard_typed_ahead() override {
    note("discard");
    while (!steps_.empty() && !steps_.front().interrupts && (offset_ > 0 || steps_.front().delay <= waited_)) {
      if (offset_ == 0) waited_ -= steps_.front().delay;
      take_step();
    }
  }
  void unread(std::size_t) override {}

  // As a clock: the time since a start at 1 s, and pauses that let time pass.
  TimeOfDay time_of_day() override { return {}; }
  milliseconds steady_time() override { return last_read_ + waited_; }
  void pause(milliseconds length) override { pass(length); }

  // Runs at every read that takes bytes, before them: to see what the reader shows by then.
  std::function<void()> at_each_read;
  // A signal that has come and is not yet followed: it interrupts every read until it is.
  std::function<bool()> signal_pending;
  // Every wait of readable_within, in order.
  std::vector<milliseconds> waits;
  // When given, "read" and "discard" in their turn, among what the test notes there.
  std::vector<std::string>* log = nullptr;

 private:
  static constexpr ReadOutcome interrupted{ReadOutcome::Kind::interrupted};

  void note(const char* what) {
    if (log != nullptr) log->push_back(what);
  }
  Step take_step() {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    offset_ = 0;
    return step;
  }
  std::size_t copy_bytes(std::span<unsigned char> into) {
    const std::string& bytes = steps_.front().bytes;
    const std::size_t count = std::min(into.size(), bytes.size() - offset_);
    std::copy_n(bytes.begin() + static_cast<long>(offset_), count, into.begin());
    offset_ += count;
    if (offset_ == bytes.size()) take_step();
    return count;
  }

  std::deque<Step> steps_;
  std::size_t offset_ = 0;        // into the first step's bytes
  milliseconds waited_{0};        // since the last read
  milliseconds last_read_{1000};  // when the last read took its bytes
  int interruptions_unfollowed_ = 0;
};

}  // namespace zobrilla::testing
