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

  explicit RandomNumbers(Clock& clock, std::uint32_t state = start_state) : clock_(clock), state_(state) {}

  void seed_from_clock();
  // Advances the state by one step and returns its unit value, state / 2^24, which single
  // precision holds exactly: a multiple of 2^-24 from 0 to 1 - 2^-24.
  float random_unit();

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

// The largest whole number not greater than x, at the precision of x.
inline double floor_value(double x) { return std::floor(x); }

}  // namespace zobrilla
