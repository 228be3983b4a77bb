/*
 * Gathers resizes and continues into one pending change, which take() hands over and clears; two
 * resizes before a take give one change with the latest size.
 */
#pragma once
#include "platform/display_watch.hpp"

namespace zobrilla::testing {

// Changes of the display's terminal that a test makes happen.
class FakeDisplayWatch final : public DisplayWatch {
 public:
  explicit FakeDisplayWatch(DisplaySize size = {}) : size_(size) {}

  void resize(DisplaySize size) {
    size_ = size;
    change_.resized = true;
  }
  void continue_after_stop() { change_.lost = true; }

  bool changed() const override { return change_.resized || change_.lost; }
  DisplayChange take() override {
    ++takes;
    DisplayChange taken = change_;
    // The current size goes out even when only `lost` is set.
    taken.size = size_;
    change_ = {};
    return taken;
  }

  int takes = 0;

 private:
  DisplaySize size_;
  DisplayChange change_;
};

}  // namespace zobrilla::testing
