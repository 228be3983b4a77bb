#pragma once
#include <cmath>
#include <cstdint>

#include "platform/clock.hpp"

namespace zobrilla {

// The run's one generator: a 24-bit linear congruential sequence, seeded once from the
// time of day.
class RandomNumbers {
 public:
  static constexpr std::uint32_t start_state = 0x050000;

  explicit RandomNumbers(Clock& clock, std::uint32_t state = start_state) : clock_(clock) { set_state(state); }

  void seed_from_clock();
  // Advances the state by one step and returns its unit value, state / 2^24.  Inline: it
  // is on the path of every trait drawn.
  float random_unit();

  std::uint32_t state() const { return state_; }

 private:
  void set_state(std::uint32_t state);

  Clock& clock_;
  std::uint32_t state_ = 0;
  // The unit value of the next step, worked out a draw ahead: a draw then takes a value
  // that is ready, and does not wait for the arithmetic.
  float next_unit_ = 0;
};

// A unit value is a whole number of 2^-24 steps: a fixed-point number with this many bits
// after the binary point.
constexpr int unit_fraction_bits = 24;

// The generator state that seeding at this time of day gives from `state`.
std::uint32_t seeded_state(std::uint32_t state, TimeOfDay time);

// One step of the sequence, modulo 2^24.
constexpr std::uint32_t next_state(std::uint32_t state) {
  constexpr std::uint32_t multiplier = 0xFD43FD;
  constexpr std::uint32_t increment = 0xC39EC3;
  constexpr std::uint32_t state_mask = 0xFFFFFF;
  return static_cast<std::uint32_t>((std::uint64_t{state} * multiplier + increment) & state_mask);
}

// The unit value of a state, state / 2^24.  A state is a whole number below 2^24, held
// exactly in single precision, and scaling it by a power of two is exact too: the quotient
// a double division would round to single precision.
constexpr float unit_of(std::uint32_t state) {
  constexpr float one_step = 0x1p-24F;
  return static_cast<float>(state) * one_step;
}

inline void RandomNumbers::set_state(std::uint32_t state) {
  state_ = state;
  next_unit_ = unit_of(next_state(state));
}

inline float RandomNumbers::random_unit() {
  const float unit = next_unit_;
  set_state(next_state(state_));
  return unit;
}

// The largest whole number not greater than x, at the precision of x.
inline double floor_value(double x) { return std::floor(x); }

}  // namespace zobrilla
