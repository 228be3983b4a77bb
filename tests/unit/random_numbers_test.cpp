/*
 * Checks the seeding and the stepping of a 24-bit random number generator against known states.
 * seeded_state works a time of day into a state, next_state takes a state to the one after it, and
 * RandomNumbers gives each new state out as a fraction of 2^24. The clocks defined here return
 * fixed times, so each result can be repeated.
 */
#include "console/random_numbers.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zobrilla {
namespace {

struct SeedCase {
  TimeOfDay time;
  std::uint32_t seeded;
};

TEST(Seeding, WorkedExamplesOfTheTimeOfDay) {
  const SeedCase cases[] = {
      {{0, 0, 0, 0}, 0},
      {{12, 0, 0, 0}, 0x58E500},
      {{23, 59, 59, 99}, 0x570A00},
  };
  for (const auto& [time, seeded] : cases) {
    EXPECT_EQ(seeded_state(RandomNumbers::start_state, time), seeded) << time.hours << ":" << time.minutes;
  }
}

TEST(Seeding, KeepsTheLowEightBitsOfTheState) {
  // Noon gives 0x58E500 in the table above, which fills the upper 16 bits; the low byte AB of the
  // old state stays, so the result is 0x58E5AB.
  EXPECT_EQ(seeded_state(0x0000AB, {12, 0, 0, 0}), 0x58E5ABu);
}

std::vector<std::uint32_t> next_states(std::uint32_t state, int count) {
  std::vector<std::uint32_t> states;
  for (int i = 0; i < count; ++i) states.push_back(state = next_state(state));
  return states;
}

TEST(Generator, StepsFromKnownStates) {
  EXPECT_EQ(next_states(0, 3), (std::vector<std::uint32_t>{12820163, 6000250, 1792853}));
  // 5825792 is 0x58E500, the state that the noon case of the seeding test expects.
  EXPECT_EQ(next_states(5825792, 3), (std::vector<std::uint32_t>{9236419, 8625018, 1520725}));
}

TEST(Generator, UnitValueIsTheNewStateOverTwoToThe24) {
  struct NoClock final : Clock {
    TimeOfDay time_of_day() override { return {}; }
    std::chrono::milliseconds steady_time() override { return std::chrono::milliseconds{0}; }
    void pause(std::chrono::milliseconds) override {}
  } clock;
  RandomNumbers random(clock, 0);
  EXPECT_EQ(random.random_unit().value(), 12820163.0F / 16777216.0F);
  EXPECT_NEAR(random.random_unit().value(), 0.3576428, 1e-7);
  EXPECT_NEAR(random.random_unit().value(), 0.1068624, 1e-7);
}

TEST(Generator, VisitsEveryStateOnceAndNeverGivesOne) {
  std::vector<bool> seen(1u << 24, false);
  std::uint32_t state = RandomNumbers::start_state;
  for (std::uint32_t step = 0; step < (1u << 24); ++step) {
    state = next_state(state);
    // 2^24 steps with no state met twice mean that each 24-bit state comes up exactly once.
    ASSERT_FALSE(seen[state]) << "state " << state << " repeated at step " << step;
    seen[state] = true;
    // The largest state, 16777215, gives 1 - 2^-24, which a float holds exactly instead of
    // rounding it up to 1.
    ASSERT_LT(static_cast<float>(state / 16777216.0), 1.0F);
  }
  EXPECT_EQ(state, RandomNumbers::start_state);
}

TEST(Seeding, SameTimeGivesTheSameSequence) {
  struct Noon final : Clock {
    TimeOfDay time_of_day() override { return {12, 0, 0, 0}; }
    std::chrono::milliseconds steady_time() override { return std::chrono::milliseconds{0}; }
    void pause(std::chrono::milliseconds) override {}
  } clock;
  RandomNumbers first(clock), second(clock);
  first.seed_from_clock();
  second.seed_from_clock();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.random_unit().value(), second.random_unit().value());
}

}  // namespace
}  // namespace zobrilla
