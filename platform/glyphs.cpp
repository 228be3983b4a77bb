// The glyph table: the Unicode character shown for each 8-bit code.
#include "platform/glyphs.hpp"

#include <array>
#include <utility>

namespace zobrilla {
namespace {

// The classic PC character set, code by code: the control codes and the upper half show
// the pictures and letters a PC display shows for them.  Code 0 is a blank cell; 255 is
// the no-break space.
constexpr std::array<std::string_view, 256> pc_glyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  // 00
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",  // 10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",  // 20
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",  // 30
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",  // 40
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 50
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",  // 60
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",  // 70
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  // 80
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  // 90
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  // A0
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  // B0
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  // C0
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  // D0
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  // E0
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0",  // F0
};

// The one character of a glyph's UTF-8.
constexpr char32_t code_point_of(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  const int continuation_bytes = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t code_point = lead & (0x3F >> continuation_bytes);
  for (int i = 1; i <= continuation_bytes; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
  }
  return code_point;
}

constexpr std::array<char32_t, 256> pc_code_points = [] {
  std::array<char32_t, 256> code_points{};
  for (std::size_t code = 0; code < pc_glyphs.size(); ++code) code_points[code] = code_point_of(pc_glyphs[code]);
  return code_points;
}();

// Characters that fonts commonly show with the same glyph as one of the set's.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 3> look_alikes = {{
    {0x03B2, 0xE1},  // Greek beta, drawn like sharp s
    {0x03BC, 0xE6},  // Greek mu, drawn like the micro sign
    {0x2126, 0xEA},  // ohm sign, drawn like Omega
}};

}  // namespace

std::string_view glyph_for(unsigned char code) { return pc_glyphs[code]; }

std::optional<std::uint8_t> cp437_code_for(char32_t code_point) {
  if (code_point >= 32 && code_point < 127) return static_cast<std::uint8_t>(code_point);
  // Code 0 shows as a blank, which typing a blank already gives.
  for (std::size_t code = 1; code < pc_code_points.size(); ++code) {
    if (!shown_as_itself(static_cast<unsigned char>(code)) && pc_code_points[code] == code_point) {
      return static_cast<std::uint8_t>(code);
    }
  }
  for (const auto& [alike, code] : look_alikes) {
    if (alike == code_point) return code;
  }
  return std::nullopt;
}

}  // namespace zobrilla
