#include "dialogue/trait_drawing.hpp"
#include "dialogue/code_units.hpp"

namespace zobrilla {
namespace {

constexpr std::uint32_t trait_count = 20;
constexpr std::uint32_t lowest_trait = 1;

// floor(unit x 20) + 1: in the unit value's own fixed point, unit x 20 is exact and its floor a shift.
std::uint32_t whole_number_for(UnitValue unit) {
  return ((unit.steps * trait_count) >> UnitValue::fraction_bits) + lowest_trait;
}

// A trait drawn from one unit value: its number as the dialogue keeps it, and its word, both
// from the one whole number, so that the word does not wait for the number's single precision.
struct DrawnTrait {
  std::uint32_t whole;
  TraitNumber number() const { return static_cast<TraitNumber>(whole); }
  TextView word() const { return TraitTable::words[whole - lowest_trait]; }
};

DrawnTrait draw_trait(ConsoleServices& services) {
  return {whole_number_for(services.random_unit())};
}

// Inline where it is drawn: a call of its own would cost as much as the line.
[[gnu::always_inline]] inline void write_trait(ConsoleServices& services, DrawnTrait trait, unsigned line = __builtin_LINE()) {
  services.print_line(trait.word(), code_unit::trait_drawing, line);  // each draw from a line of its own
}

}  // namespace

bool draw_traits(ConsoleServices& services) {
  const DrawnTrait first = draw_trait(services);
  write_trait(services, first);
  const DrawnTrait second = draw_trait(services);
  write_trait(services, second);
  const DrawnTrait third = draw_trait(services);
  write_trait(services, third);
  // Whole numbers, held exactly in single precision: two are equal as numbers when their
  // wholes are, which the processor compares without converting them.
  const bool second_repeats_first = second.whole == first.whole;
  const bool third_repeats_first = third.whole == first.whole;
  const bool third_repeats_second = third.whole == second.whole;
  return !(second_repeats_first || third_repeats_first || third_repeats_second);
}

TraitNumber trait_number_for(float unit) {
  // A unit value is a whole number of steps, which single precision holds exactly.
  const auto steps = static_cast<std::uint32_t>(unit * static_cast<float>(1U << UnitValue::fraction_bits));
  return static_cast<TraitNumber>(whole_number_for({steps}));
}

TraitNumber draw_trait_number(ConsoleServices& services) { return draw_trait(services).number(); }

std::optional<TextView> trait_word(TraitNumber number) {
  // Equal to one of 1.0 to 20.0 exactly, or no word: the range test comes first, so that the
  // conversion below only sees numbers it can hold.
  if (!(number >= 1.0F && number <= static_cast<float>(TraitTable::words.size()))) return std::nullopt;
  const auto whole = static_cast<int>(number);
  if (number != static_cast<TraitNumber>(whole)) return std::nullopt;
  return TraitTable::words[static_cast<std::size_t>(whole - 1)];
}

}  // namespace zobrilla
