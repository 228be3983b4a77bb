// Trait drawing: the draw rule, worked in integers, and the attempt of three traits.
#include "dialogue/trait_drawing.hpp"
#include "dialogue/call_sites.hpp"

namespace zobrilla {
namespace {

// The draw rule's constants: the number of traits and the lowest trait number, as whole
// numbers, since the rule is worked in integers (single precision holds them, and every
// number the rule gives, exactly).
constexpr std::uint32_t trait_count = 20;
constexpr std::uint32_t lowest_trait = 1;

}  // namespace

// floor(unit value x 20) + 1, in integers: the unit value is steps / 2^24, so unit x 20 is
// steps x 20 / 2^24 exactly, and its floor is the whole part of that quotient.  A product
// first rounded to single precision would give six unit values just below a whole product
// a number one too high.
TraitNumber draw_trait_number(ConsoleServices& services) {
  const UnitValue unit = services.random_unit();
  return {unit.steps * trait_count / UnitValue::steps_per_unit + lowest_trait};
}

// One attempt: three traits drawn, the word of each written as soon as it is drawn, then
// the test whether their numbers are all different: the second against the first, the
// third against the first and the third against the second, all three evaluated.  A refused
// attempt has written its three lines all the same, and every attempt takes three unit
// values, refused or not.
bool draw_traits(ConsoleServices& services) {
  const TraitNumber first = draw_trait_number(services);
  services.print_line(trait_word(first), call_site::first_trait);
  const TraitNumber second = draw_trait_number(services);
  services.print_line(trait_word(second), call_site::second_trait);
  const TraitNumber third = draw_trait_number(services);
  services.print_line(trait_word(third), call_site::third_trait);
  const bool second_repeats_first = second == first;
  const bool third_repeats_first = third == first;
  const bool third_repeats_second = third == second;
  return !(second_repeats_first || third_repeats_first || third_repeats_second);
}

}  // namespace zobrilla
