#pragma once
// A clock whose pauses a test fills: each pause is noted, lets its time pass for a
// TimedInput when one is given, and runs the next of `during_pauses`.
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "support/timed_input.hpp"

namespace zobrilla::testing {

class PausingClock final : public Clock {
 public:
  TimeOfDay time_of_day() override { return {}; }
  std::chrono::milliseconds steady_time() override { return std::chrono::milliseconds{0}; }
  void pause(std::chrono::milliseconds length) override {
    if (log != nullptr) log->push_back("pause");
    pauses.push_back(length);
    if (input != nullptr) input->pass(length);
    if (during_pauses.empty()) return;
    const auto next = std::move(during_pauses.front());
    during_pauses.pop_front();
    next();
  }

  std::vector<std::chrono::milliseconds> pauses;
  std::deque<std::function<void()>> during_pauses;
  TimedInput* input = nullptr;
  // When given, "pause" in its turn, among what the test notes there.
  std::vector<std::string>* log = nullptr;
};

}  // namespace zobrilla::testing
