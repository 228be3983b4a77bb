// Trait drawing: the table of the twenty traits and one attempt of three drawn traits.
#pragma once
#include <array>
#include <cstdint>

#include "console/console_services.hpp"
#include "console/text.hpp"

namespace zobrilla {

struct TraitTable {
  static constexpr std::array<TextView, 20> words{
      "cheerful", "enthusiastic", "work-a-holic", "stubborn",    "friendly",
      "lazy",     "caring",       "apathetic",    "stuck-up",    "trendy",
      "artsy",    "depressed",    "poetic",       "hyperactive", "aggressive",
      "intelligent", "smart-aleck", "oversensitive", "cynical",  "timid",
  };
};

// The number that names one entry of TraitTable: a whole number from 1 to 20.  It is held
// as an integer, which compares exactly as its single precision form does.
struct TraitNumber {
  std::uint32_t whole;

  // The same trait: the whole numbers are equal exactly when their single precision forms are.
  friend bool operator==(const TraitNumber&, const TraitNumber&) = default;
};

// The word of TraitTable that the number names (the table is numbered from 1).
inline TextView trait_word(TraitNumber number) { return TraitTable::words[number.whole - 1]; }

// Takes one unit value from the generator; the number is floor(unit value x 20) + 1.
TraitNumber draw_trait_number(ConsoleServices& services);
// One attempt: three numbers drawn as draw_trait_number draws them, the word of each
// written as soon as it is drawn.  True when the three numbers are all different.
bool draw_traits(ConsoleServices& services);

}  // namespace zobrilla
