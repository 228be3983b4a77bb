// Random numbers: the generator's state, its seed from the clock and the unit values it gives.
#pragma once
#include <cstdint>

#include "platform/clock.hpp"

namespace zobrilla {

// A unit value: state / 2^24, from 0 to 1 - 2^-24 in steps of 2^-24.  It is kept as its
// number of steps, the state it comes from, so that a draw can work on it in whole numbers;
// value() is the single-precision value, which holds it exactly.
struct UnitValue {
  static constexpr std::uint32_t steps_per_unit = 1U << 24;
  std::uint32_t steps = 0;

  float value() const { return static_cast<float>(steps) / static_cast<float>(steps_per_unit); }
};

// The run's one generator: a 24-bit linear congruential sequence, seeded once from the
// time of day.
class RandomNumbers {
 public:
  static constexpr std::uint32_t start_state = 0x050000;

  explicit RandomNumbers(Clock& clock, std::uint32_t state = start_state) : clock_(clock), state_(state) {}

  void seed_from_clock();
  // Advances the state by one step and returns the unit value of the new state.
  UnitValue random_unit();

  std::uint32_t state() const { return state_; }

 private:
  Clock& clock_;
  std::uint32_t state_;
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

inline UnitValue RandomNumbers::random_unit() {
  state_ = next_state(state_);
  return {state_};
}

}  // namespace zobrilla
