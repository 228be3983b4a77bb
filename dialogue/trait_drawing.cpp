#include "dialogue/trait_drawing.hpp"
#include "dialogue/code_units.hpp"

namespace zobrilla {
namespace {

constexpr float trait_count = 20.0F;
constexpr float lowest_trait = 1.0F;

// The word of a trait number.  The draw rule gives only the whole numbers 1 to 20, and the
// table is numbered from 1.
TextView trait_word(TraitNumber number) {
  return TraitTable::words[static_cast<std::size_t>(number - lowest_trait)];
}

}  // namespace

// floor(unit value x 20) + 1.  The product is formed in double precision, which holds it
// exactly, and is not rounded to single precision before the floor: six unit values just
// below a whole product would otherwise give a number one too high.
TraitNumber draw_trait_number(ConsoleServices& services) {
  const double product = static_cast<double>(services.random_unit()) * trait_count;
  return static_cast<TraitNumber>(floor_value(product) + lowest_trait);
}

// One attempt: three numbers drawn, the word of each written as soon as it is drawn, then
// the test whether they are all different.  A refused attempt has written its three lines
// all the same, and every attempt takes three unit values, whether it is refused or not.
//
// The failure report names each print_line call by its code unit and the line it stands
// on, and a calling point once shown in a report stays with its call: the three calls keep
// the lines they stand on.
//
bool draw_traits(ConsoleServices& services) {
  const TraitNumber first = draw_trait_number(services);
  services.print_line(trait_word(first), code_unit::trait_drawing);
  const TraitNumber second = draw_trait_number(services);
  services.print_line(trait_word(second), code_unit::trait_drawing);
  const TraitNumber third = draw_trait_number(services);
  services.print_line(trait_word(third), code_unit::trait_drawing);
  const bool second_repeats_first = second == first;
  const bool third_repeats_first = third == first;
  const bool third_repeats_second = third == second;
  return !(second_repeats_first || third_repeats_first || third_repeats_second);
}

}  // namespace zobrilla
