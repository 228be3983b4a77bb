#pragma once
#include <array>
#include <optional>

#include "console/console_services.hpp"
#include "console/text.hpp"

namespace zobrilla {

// A whole number from 1 to 20, held in single precision, that names a trait.
using TraitNumber = float;

struct TraitTable {
  static constexpr std::array<TextView, 20> words{
      "cheerful", "enthusiastic", "work-a-holic", "stubborn",    "friendly",
      "lazy",     "caring",       "apathetic",    "stuck-up",    "trendy",
      "artsy",    "depressed",    "poetic",       "hyperactive", "aggressive",
      "intelligent", "smart-aleck", "oversensitive", "cynical",  "timid",
  };
};

// The number that a unit value draws: floor(unit x 20) + 1, the product never rounded to
// single precision on the way.
TraitNumber trait_number_for(float unit);
// Takes one unit value from the generator.
TraitNumber draw_trait_number(ConsoleServices& services);
// The word of a trait number, or none for a number that names no trait.
std::optional<TextView> trait_word(TraitNumber number);
// One attempt: three numbers drawn as draw_trait_number draws them, the word of each, as
// trait_word gives it, written as soon as it is drawn.  True when the three are all different.
bool draw_traits(ConsoleServices& services);

}  // namespace zobrilla
