#include "dialogue/trait_drawing.hpp"
#include "dialogue/code_units.hpp"

namespace zobrilla {
namespace {

constexpr std::uint32_t trait_count = 20;
constexpr std::uint32_t lowest_trait = 1;

// Each of the three draws writes from a call site of its own.
void write_trait(ConsoleServices& services, TraitNumber number, unsigned line = __builtin_LINE()) {
  if (const auto word = trait_word(number)) services.print_line(*word, code_unit::trait_drawing, line);
}

}  // namespace

TraitNumber trait_number_for(float unit) {
  // In the unit value's own fixed point, unit x 20 is exact and its floor_value is a shift.
  const auto steps = static_cast<std::uint32_t>(unit * static_cast<float>(1U << unit_fraction_bits));
  return static_cast<TraitNumber>(((steps * trait_count) >> unit_fraction_bits) + lowest_trait);
}

TraitNumber draw_trait_number(ConsoleServices& services) { return trait_number_for(services.random_unit()); }

std::optional<TextView> trait_word(TraitNumber number) {
  // Equal to one of 1.0 to 20.0 exactly, or no word: the range test comes first, so that the
  // conversion below only sees numbers it can hold.
  if (!(number >= 1.0F && number <= static_cast<float>(TraitTable::words.size()))) return std::nullopt;
  const auto whole = static_cast<std::size_t>(number);
  if (number != static_cast<TraitNumber>(whole)) return std::nullopt;
  return TraitTable::words[whole - 1];
}

bool draw_traits(ConsoleServices& services) {
  const TraitNumber first = draw_trait_number(services);
  write_trait(services, first);
  const TraitNumber second = draw_trait_number(services);
  write_trait(services, second);
  const TraitNumber third = draw_trait_number(services);
  write_trait(services, third);
  const bool second_repeats_first = second == first;
  const bool third_repeats_first = third == first;
  const bool third_repeats_second = third == second;
  return !(second_repeats_first || third_repeats_first || third_repeats_second);
}

}  // namespace zobrilla
