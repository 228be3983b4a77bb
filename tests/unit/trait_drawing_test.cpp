#include "dialogue/trait_drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "console/service_stack.hpp"
#include "support/fake_platform.hpp"

namespace zobrilla {
namespace {

float unit_of_state(std::uint32_t state) { return static_cast<float>(state / 16777216.0); }

struct UnitCase {
  std::uint32_t state;
  TraitNumber number;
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
    EXPECT_EQ(trait_number_for(unit_of_state(state)), number) << "state " << state;
    EXPECT_EQ(trait_word(number), std::optional<TextView>(word)) << "state " << state;
  }
}

// The rule in double precision, a product rounded to single precision (the fault the rule
// guards against), and the whole part of 20 x state / 2^24 in integers, all side by side.
TEST(TraitNumber, EveryStateGivesTheRulesNumberInTheExpectedShares) {
  std::vector<long> states_per_number(21, 0);
  long single_precision_one_too_high = 0;
  for (std::uint32_t state = 0; state < (1u << 24); ++state) {
    const float unit = unit_of_state(state);
    const TraitNumber number = trait_number_for(unit);
    const auto by_rule = static_cast<TraitNumber>(std::floor(static_cast<double>(unit) * 20.0) + 1.0);
    const auto in_integers = static_cast<TraitNumber>(((state * 20) >> 24) + 1);
    ASSERT_EQ(number, by_rule) << "state " << state;
    ASSERT_EQ(number, in_integers) << "state " << state;
    ASSERT_TRUE(number >= 1.0F && number <= 20.0F) << "state " << state;
    single_precision_one_too_high += std::floor(unit * 20.0F) + 1.0F == number + 1.0F;
    ++states_per_number[static_cast<std::size_t>(number)];
  }
  for (int number = 1; number <= 20; ++number) {
    EXPECT_EQ(states_per_number[static_cast<std::size_t>(number)], number % 5 == 0 ? 838860 : 838861) << number;
  }
  EXPECT_EQ(single_precision_one_too_high, 6);
}

TEST(TraitWord, NoWordForANumberOutsideTheTable) {
  for (const TraitNumber number : {0.0F, 21.0F, 1.5F, -1.0F}) EXPECT_EQ(trait_word(number), std::nullopt) << number;
}

// draw_traits over a generator started at a given state, with output on an in-memory display.
struct Attempt {
  explicit Attempt(std::uint32_t state) : stack(platform, {.random_state = state}) {
    EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  }

  bool draw() { return draw_traits(stack.services()); }
  std::vector<std::string> lines() const { return platform.screen.lines(); }

  testing::FakePlatform platform{"", testing::input_redirected_only};
  ServiceStack stack;
};

enum class Repeat { none, second_is_first, third_is_first, third_is_second, all_three };

Repeat repeat_of(std::uint32_t state) {
  int numbers[3];
  for (int& number : numbers) number = static_cast<int>(trait_number_for(unit_of_state(state = next_state(state))));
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
