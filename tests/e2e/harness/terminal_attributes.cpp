/*
 * Compares two sets of terminal modes field by field, and prints the same fields in hexadecimal so
 * that a failed comparison can be read.
 */
#include "e2e/harness/terminal_attributes.hpp"

#include <algorithm>
#include <iterator>

namespace zobrilla::e2e {

bool operator==(const TerminalAttributes& a, const TerminalAttributes& b) {
  const termios& x = a.modes;
  const termios& y = b.modes;
  // Only the four flag words and the control characters count; line speeds are not compared.
  return x.c_iflag == y.c_iflag && x.c_oflag == y.c_oflag && x.c_cflag == y.c_cflag && x.c_lflag == y.c_lflag &&
         std::equal(std::begin(x.c_cc), std::end(x.c_cc), std::begin(y.c_cc));
}

void PrintTo(const TerminalAttributes& attributes, std::ostream* out) {
  const termios& modes = attributes.modes;
  *out << std::hex << "iflag " << modes.c_iflag << " oflag " << modes.c_oflag << " cflag " << modes.c_cflag
       << " lflag " << modes.c_lflag << " cc";
  // cc_t is a character type: without the cast, 3 would print as a raw control byte.
  for (const cc_t each : modes.c_cc) *out << ' ' << static_cast<unsigned>(each);
  *out << std::dec;
}

}  // namespace zobrilla::e2e
