#include "dialogue/trait_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/service_stack.hpp"
#include "support/fake_platform.hpp"

namespace zobrilla {
namespace {

// draw_traits and draw_trait_number over a generator started at a given state, with output
// on an in-memory display.
struct Attempt {
  explicit Attempt(std::uint32_t state) : stack(platform, {.random_state = state}) {
    EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  }

  bool draw() { return draw_traits(stack.services()); }
  TraitNumber draw_one() { return draw_trait_number(stack.services()); }
  // The display as the terminal shows it once the output has gone out.
  std::vector<std::string> lines() {
    stack.screen().flush();
    return platform.screen.lines();
  }

  testing::FakePlatform platform{"", testing::input_redirected_only};
  ServiceStack stack;
};

// The state that steps to `state`: the step run backwards, with the multiplier's inverse
// modulo 2^32 (each round of Newton's iteration doubles the bits it is right in).
std::uint32_t previous_state(std::uint32_t state) {
  constexpr std::uint32_t multiplier = 0xFD43FD;
  constexpr std::uint32_t increment = 0xC39EC3;
  std::uint32_t inverse = multiplier;
  for (int round = 0; round < 5; ++round) inverse *= 2 - multiplier * inverse;
  return ((state - increment) * inverse) & 0xFFFFFF;
}

// The whole part of 20 x state / 2^24, plus one, in integers.
int number_in_integers(std::uint32_t state) { return static_cast<int>(((state * 20) >> 24) + 1); }

// The trait number in its single precision form.
float number_of(const TraitNumber& trait) { return static_cast<float>(trait.whole); }

struct UnitCase {
  std::uint32_t state;
  float number;
  TextView word;
};

TEST(TraitNumber, DrawnFromTheUnitValueAtDoublePrecision) {
  const UnitCase cases[] = {
      {0, 1, "cheerful"},
      {16777215, 20, "timid"},
      {4194304, 6, "lazy"},           // 0.25: the product is exactly 5
      {8388608, 11, "artsy"},         // 0.5
      {12582912, 16, "intelligent"},  // 0.75
      {4194303, 5, "friendly"},       // just below 0.25
      // A product first stored as single precision would give one more for these six.
      {7549747, 9, "stuck-up"},
      {10905190, 13, "poetic"},
      {11744051, 14, "hyperactive"},
      {14260633, 17, "smart-aleck"},
      {15099494, 18, "oversensitive"},
      {15938355, 19, "cynical"},
  };
  for (const auto& [state, number, word] : cases) {
    const TraitNumber trait = Attempt(previous_state(state)).draw_one();
    EXPECT_EQ(number_of(trait), number) << "state " << state;
    EXPECT_EQ(trait_word(trait), word) << "state " << state;
    Attempt attempt(previous_state(state));
    attempt.draw();
    EXPECT_EQ(attempt.lines().front(), word) << "the word written, state " << state;
  }
}

// Every state once, as the generator passes through them all: the number drawn against the
// rule in double precision, a product rounded to single precision (the fault the rule
// guards against), and the whole part of 20 x state / 2^24 in integers.
TEST(TraitNumber, EveryStateGivesTheRulesNumberInTheExpectedShares) {
  Attempt attempt(RandomNumbers::start_state);
  std::vector<long> states_per_number(21, 0);
  long single_precision_one_too_high = 0;
  for (std::uint32_t step = 0; step < (1u << 24); ++step) {
    const float number = number_of(attempt.draw_one());
    const std::uint32_t state = attempt.stack.random().state();
    const auto unit = static_cast<float>(state / 16777216.0);
    const auto by_rule = static_cast<float>(std::floor(static_cast<double>(unit) * 20.0) + 1.0);
    ASSERT_EQ(number, by_rule) << "state " << state;
    ASSERT_EQ(number, static_cast<float>(number_in_integers(state))) << "state " << state;
    ASSERT_TRUE(number >= 1.0F && number <= 20.0F) << "state " << state;
    single_precision_one_too_high += std::floor(unit * 20.0F) + 1.0F == number + 1.0F;
    ++states_per_number[static_cast<std::size_t>(number)];
  }
  EXPECT_EQ(attempt.stack.random().state(), RandomNumbers::start_state) << "every state once";
  for (int number = 1; number <= 20; ++number) {
    EXPECT_EQ(states_per_number[static_cast<std::size_t>(number)], number % 5 == 0 ? 838860 : 838861) << number;
  }
  EXPECT_EQ(single_precision_one_too_high, 6);
}

enum class Repeat { none, second_is_first, third_is_first, third_is_second, all_three };

Repeat repeat_of(std::uint32_t state) {
  int numbers[3];
  for (int& number : numbers) number = number_in_integers(state = next_state(state));
  if (numbers[0] == numbers[1] && numbers[1] == numbers[2]) return Repeat::all_three;
  if (numbers[1] == numbers[0]) return Repeat::second_is_first;
  if (numbers[2] == numbers[0]) return Repeat::third_is_first;
  if (numbers[2] == numbers[1]) return Repeat::third_is_second;
  return Repeat::none;
}

std::uint32_t first_state_with(Repeat wanted) {
  std::uint32_t state = 0;
  while (repeat_of(state) != wanted) state = next_state(state);
  return state;
}

TEST(DrawTraits, RefusesAnAttemptWithAnyRepeatedNumberAfterWritingAllThree) {
  const std::pair<Repeat, bool> cases[] = {
      {Repeat::none, true},
      {Repeat::second_is_first, false},
      {Repeat::third_is_first, false},
      {Repeat::third_is_second, false},
      {Repeat::all_three, false},
  };
  for (const auto& [repeat, accepted] : cases) {
    Attempt attempt(first_state_with(repeat));
    EXPECT_EQ(attempt.draw(), accepted) << static_cast<int>(repeat);
    EXPECT_EQ(attempt.lines().size(), 3u) << static_cast<int>(repeat);
  }
}

TEST(DrawTraits, TakesThreeValuesAndWritesTheWordsInTheOrderDrawn) {
  Attempt attempt(0);  // the generator as seeded at midnight
  EXPECT_TRUE(attempt.draw());
  EXPECT_EQ(attempt.lines(), (std::vector<std::string>{"intelligent", "apathetic", "work-a-holic"}));
  EXPECT_EQ(attempt.stack.random().state(), 1792853u);
}

}  // namespace
}  // namespace zobrilla
