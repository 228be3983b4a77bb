#pragma once
#include <cmath>
#include <cstdint>

#include "platform/clock.hpp"

namespace zobrilla {

// A unit value: a whole number of 2^-24 steps from 0 to 1 - 2^-24, held as its steps, a
// fixed-point number with 24 bits after the binary point.  It reads as the single-precision
// value it stands for, which holds it exactly; a caller that works in steps takes them as
// they are and never waits for a conversion to floating point and back.
struct UnitValue {
  static constexpr int fraction_bits = 24;
  std::uint32_t steps = 0;

  constexpr operator float() const {
    constexpr float one_step = 0x1p-24F;
    return static_cast<float>(steps) * one_step;
  }
};

// The run's one generator: a 24-bit linear congruential sequence, seeded once from the
// time of day.
class RandomNumbers {
 public:
  static constexpr std::uint32_t start_state = 0x050000;

  explicit RandomNumbers(Clock& clock, std::uint32_t state = start_state) : clock_(clock) { set_state(state); }

  void seed_from_clock();
  // Advances the state by one step and returns its unit value, state / 2^24.  Inline: it
  // is on the path of every trait drawn.
  UnitValue random_unit();

  std::uint32_t state() const { return state_; }

 private:
  void set_state(std::uint32_t state);

  Clock& clock_;
  std::uint32_t state_ = 0;
};

// The generator state that seeding at this time of day gives from `state`.
std::uint32_t seeded_state(std::uint32_t state, TimeOfDay time);

// One step of the sequence, modulo 2^24.
constexpr std::uint32_t next_state(std::uint32_t state) {
  constexpr std::uint32_t multiplier = 0xFD43FD;
  constexpr std::uint32_t increment = 0xC39EC3;
  constexpr std::uint32_t state_mask = 0xFFFFFF;
  return static_cast<std::uint32_t>((std::uint64_t{state} * multiplier + increment) & state_mask);
}

// The unit value of a state, state / 2^24: the state's 24 bits are its steps.
constexpr UnitValue unit_of(std::uint32_t state) { return {state}; }

inline void RandomNumbers::set_state(std::uint32_t state) { state_ = state; }

inline UnitValue RandomNumbers::random_unit() {
  set_state(next_state(state_));
  return unit_of(state_);
}

// The largest whole number not greater than x, at the precision of x.
inline double floor_value(double x) { return std::floor(x); }

}  // namespace zobrilla
