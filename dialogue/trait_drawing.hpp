#pragma once
#include <array>
#include <cstdint>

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

// A trait drawn from one unit value: its number, a whole number from 1 to 20, and the word
// of TraitTable it names (the table is numbered from 1).
struct DrawnTrait {
  std::uint32_t whole;

  TextView word() const { return TraitTable::words[whole - 1]; }

  // The same trait: the whole numbers are equal exactly when their single precision forms are.
  friend bool operator==(const DrawnTrait&, const DrawnTrait&) = default;
};

// Takes one unit value from the generator; the number is floor(unit value x 20) + 1.
DrawnTrait draw_trait(ConsoleServices& services);
// One attempt: three traits drawn as draw_trait draws them, the word of each written as
// soon as it is drawn.  True when the three numbers are all different.
bool draw_traits(ConsoleServices& services);

}  // namespace zobrilla
