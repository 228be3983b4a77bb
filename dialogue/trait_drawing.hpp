#pragma once
#include <array>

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

// Takes one unit value from the generator: floor(unit value x 20) + 1.
TraitNumber draw_trait_number(ConsoleServices& services);
// One attempt: three numbers drawn as draw_trait_number draws them, the word of each
// written as soon as it is drawn.  True when the three are all different.
bool draw_traits(ConsoleServices& services);

}  // namespace zobrilla
