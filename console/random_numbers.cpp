// The random generator: its step, and its seed from the time of day.
#include "console/random_numbers.hpp"

#include <cstring>

namespace zobrilla {
namespace {

float time_value(TimeOfDay time) {
  const long hundredths_since_midnight =
      ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  // The division comes last, in double precision; only the result is rounded to single.
  return static_cast<float>(static_cast<double>(hundredths_since_midnight) / 100.0);
}

}  // namespace

std::uint32_t seeded_state(std::uint32_t state, TimeOfDay time) {
  // The widened time value's top two 16-bit words, folded into bits 8 to 23.
  const double widened = time_value(time);
  std::uint64_t pattern = 0;
  std::memcpy(&pattern, &widened, sizeof pattern);
  const auto high_word = static_cast<std::uint32_t>((pattern >> 48) & 0xFFFF);
  const auto next_word = static_cast<std::uint32_t>((pattern >> 32) & 0xFFFF);
  return (state & 0xFF) | ((high_word ^ next_word) << 8);
}

void RandomNumbers::seed_from_clock() { state_ = seeded_state(state_, clock_.time_of_day()); }

}  // namespace zobrilla
