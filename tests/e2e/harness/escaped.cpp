/*
 * Bytes become printable text one at a time, and the tail is cut before it is escaped, so no \xNN
 * is split.
 */
#include "e2e/harness/escaped.hpp"

#include <cstdio>

namespace zobrilla::e2e {

std::string escaped(std::string_view bytes) {
  std::string shown;
  for (const char each : bytes) {
    const auto byte = static_cast<unsigned char>(each);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += each;
      continue;
    }
    // Room for four characters, such as \x0A, and the terminating null.
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    shown += code;
    if (byte == '\n') shown += '\n';
  }
  return shown;
}

std::string escaped_tail(std::string_view bytes, std::size_t count) {
  if (bytes.size() <= count) return escaped(bytes);
  return "..." + escaped(bytes.substr(bytes.size() - count));
}

}  // namespace zobrilla::e2e
