/*
 * Checks how a decoded key press, or a byte of redirected input, becomes a key of the editor. A
 * table covers single presses with their modifiers and characters outside ASCII. The tests after
 * it compare the two ways in, by press and by code, and send the glyph of each code from 1 to 255
 * through the decoder and the key table to see that it comes back as its code or rings the bell.
 */
#include "console/key_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/key_printing.hpp"
#include "platform/glyphs.hpp"
#include "platform/key_decoder.hpp"
#include "unit/terminal_key_presses.hpp"

namespace zobrilla {
namespace {

using testing::alt;
using testing::ctrl;
using testing::key;
using testing::shift;
using testing::typed;

struct PressEffect {
  const char* name;
  KeyPress press;
  Key key;
};

void PrintTo(const PressEffect& row, std::ostream* out) { *out << row.name; }

std::string row_name(const ::testing::TestParamInfo<PressEffect>& info) { return info.param.name; }

// A key that is no character carries 0 where a character's code would be.
Key named(KeyAction name) { return {name, 0}; }
// Two ways of refusing a press: this one is answered with the bell, the one below is passed over
// in silence. The rows keep them apart, so they cannot be exchanged.
const Key bell = named(KeyAction::ring_bell);
const Key nothing = named(KeyAction::nothing);
constexpr Modifiers meta{Modifiers::meta};
// Modifiers are bits joined into one value. Combinations are looked up as such: Ctrl+Left moves by
// a word, but Ctrl+Meta+Left does nothing.
constexpr Modifiers ctrl_alt{Modifiers::ctrl | Modifiers::alt};
constexpr Modifiers ctrl_shift{Modifiers::ctrl | Modifiers::shift};
constexpr Modifiers shift_alt{Modifiers::shift | Modifiers::alt};

class KeyTable : public ::testing::TestWithParam<PressEffect> {};

// Takes the press as already decoded, so a failure here lies in the key table and not in the
// reading of bytes.
TEST_P(KeyTable, GivesTheEditorsKeyOfAPress) {
  EXPECT_EQ(key_for_press(GetParam().press), GetParam().key);
}

// Modifiers change the outcome in ways that do not follow from the plain key: F1 is silent and
// Shift+F1 rings; Alt with x, 7, - or = rings, with a comma or [ it is silent; Ctrl+C breaks even
// with Alt. Characters outside ASCII become the code of the display's set, so e9 gives 82 (both
// hexadecimal). If that code is no character key, the press rings: the glyph 263b belongs to code
// 2, while 263a belongs to code 1 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Presses, KeyTable,
    ::testing::Values(
        PressEffect{"Letter", typed('a'), character_key('a')},
        PressEffect{"Enter", typed('\r'), named(KeyAction::accept_line)},
        PressEffect{"CtrlA", typed(1), character_key(1)},
        PressEffect{"CtrlC", typed(3), named(KeyAction::break_run)},
        PressEffect{"Esc", typed(27), named(KeyAction::erase_line)},
        PressEffect{"CtrlSpaceRingsUnlikeARedirectedZeroByte", typed(0), bell},
        PressEffect{"Backspace", key(NamedKey::backspace), named(KeyAction::delete_back)},
        PressEffect{"CtrlH", typed(8), named(KeyAction::delete_back)},
        PressEffect{"Up", key(NamedKey::up), bell},
        PressEffect{"CtrlUp", key(NamedKey::up, ctrl), nothing},
        PressEffect{"Left", key(NamedKey::left), named(KeyAction::move_left)},
        PressEffect{"CtrlLeft", key(NamedKey::left, ctrl), named(KeyAction::word_left)},
        PressEffect{"CtrlRight", key(NamedKey::right, ctrl), named(KeyAction::word_right)},
        PressEffect{"CtrlMetaLeft", key(NamedKey::left, {Modifiers::ctrl | Modifiers::meta}), nothing},
        PressEffect{"ShiftLeft", key(NamedKey::left, shift), nothing},
        PressEffect{"AltLeft", key(NamedKey::left, alt), nothing},
        PressEffect{"Home", key(NamedKey::home), named(KeyAction::move_home)},
        PressEffect{"CtrlHome", key(NamedKey::home, ctrl), bell},
        PressEffect{"End", key(NamedKey::end), named(KeyAction::move_end)},
        PressEffect{"CtrlEnd", key(NamedKey::end, ctrl), named(KeyAction::erase_to_end)},
        PressEffect{"ShiftEnd", key(NamedKey::end, shift), nothing},
        PressEffect{"Insert", key(NamedKey::insert), named(KeyAction::switch_insert_mode)},
        PressEffect{"Delete", key(NamedKey::del), named(KeyAction::delete_at_position)},
        PressEffect{"CtrlDelete", key(NamedKey::del, ctrl), nothing},
        PressEffect{"PageUp", key(NamedKey::page_up), bell},
        PressEffect{"CtrlPageDown", key(NamedKey::page_down, ctrl), bell},
        PressEffect{"ShiftPageUp", key(NamedKey::page_up, shift), nothing},
        PressEffect{"KeypadBegin", key(NamedKey::begin), nothing},
        PressEffect{"F1", key(NamedKey::f1), nothing},
        PressEffect{"F12", key(NamedKey::f12), nothing},
        PressEffect{"ShiftF1", key(NamedKey::f1, shift), bell},
        PressEffect{"CtrlF5", key(NamedKey::f5, ctrl), bell},
        PressEffect{"AltF12", key(NamedKey::f12, alt), bell},
        PressEffect{"MetaF3", key(NamedKey::f3, meta), bell},
        PressEffect{"ShiftTab", typed('\t', shift), bell},
        PressEffect{"CtrlShiftTab", typed('\t', ctrl_shift), bell},
        PressEffect{"AltShiftTab", typed('\t', shift_alt), bell},
        PressEffect{"AltX", typed('x', alt), bell},
        PressEffect{"AltCapitalO", typed('O', alt), bell},
        PressEffect{"AltDigit", typed('7', alt), bell},
        PressEffect{"AltMinus", typed('-', alt), bell},
        PressEffect{"AltEquals", typed('=', alt), bell},
        PressEffect{"AltComma", typed(',', alt), nothing},
        PressEffect{"AltOpeningBracket", typed('[', alt), nothing},
        PressEffect{"CtrlAltX", typed('x', ctrl_alt), nothing},
        PressEffect{"AltEnter", typed('\r', alt), nothing},
        PressEffect{"AltTab", typed('\t', alt), nothing},
        PressEffect{"AltBackspace", key(NamedKey::backspace, alt), nothing},
        PressEffect{"AltCtrlH", typed(8, alt), nothing},
        PressEffect{"AltEsc", typed(27, alt), nothing},
        PressEffect{"CtrlAltA", typed(1, alt), nothing},
        PressEffect{"CtrlAltSpace", typed(0, alt), nothing},
        PressEffect{"CtrlAltCStillBreaks", typed(3, alt), named(KeyAction::break_run)},
        PressEffect{"AltEAcute", typed(0xe9, alt), nothing},
        PressEffect{"AltBrokenUtf8", malformed_press(alt), nothing},
        PressEffect{"BrokenUtf8", malformed_press(), bell},
        PressEffect{"Report", no_key_press(), nothing},
        PressEffect{"KeypadZero", typed('0'), character_key('0')},
        PressEffect{"EAcute", typed(0xe9), character_key(0x82)},
        PressEffect{"CCedilla", typed(0xc7), character_key(0x80)},
        PressEffect{"LightShade", typed(0x2591), character_key(0xb0)},
        PressEffect{"BoxDrawing", typed(0x256c), character_key(0xce)},
        PressEffect{"BlackSquare", typed(0x25a0), character_key(0xfe)},
        PressEffect{"NoBreakSpace", typed(0xa0), character_key(0xff)},
        PressEffect{"House", typed(0x2302), character_key(0x7f)},
        PressEffect{"SmilingFaceOfACodeThatIsACharacter", typed(0x263a), character_key(1)},
        PressEffect{"BlackSmilingFaceOfCtrlBNoCharacter", typed(0x263b), bell},
        PressEffect{"BetaDrawnAsCode225", typed(0x3b2), character_key(0xe1)},
        PressEffect{"EuroNotInTheDisplaysSet", typed(0x20ac), bell},
        PressEffect{"Emoji", typed(0x1f600), bell}),
    row_name);

// A control code typed on the terminal does what its byte does in a redirected input.
TEST(KeyTable, AControlCodeTypedIsTheKeyOfThatCode) {
  // Begins at 1 because the two ways differ at 0: as a press it rings, as a byte it is the
  // character 254. The cast in the message prints the code as a number; a std::uint8_t would be
  // printed as a raw character.
  for (std::uint8_t code = 1; code < 32; ++code) {
    EXPECT_EQ(key_for_press(character_press(code)), key_for_code(code)) << static_cast<int>(code);
  }
}

// No byte of a file can be refused for want of an entry. Zero becomes character 254, and 127 is a
// character here although the Backspace key has an action of its own.
TEST(KeyTable, EveryByteOfARedirectedInputIsAKeyOfTheTable) {
  EXPECT_EQ(key_for_code(0), character_key(254));
  EXPECT_EQ(key_for_code(13), named(KeyAction::accept_line));
  EXPECT_EQ(key_for_code(27), named(KeyAction::erase_line));
  EXPECT_EQ(key_for_code(127), character_key(127));
  // The counter is an int, since a std::uint8_t wraps round at 255 and the loop would not end.
  for (int code = 32; code < 256; ++code) EXPECT_EQ(key_for_code(static_cast<std::uint8_t>(code)).action, KeyAction::character);
}

// Typing a glyph the display shows gives back the code it shows it for.
TEST(KeyTable, TurnsEveryGlyphOfTheDisplayBackIntoItsCode) {
  for (int code = 1; code < 256; ++code) {
    const std::string glyph(glyph_for(static_cast<unsigned char>(code)));
    // Nothing follows the glyph, so the decoder is told to decide at once.
    const DecodedPress decoded = decode_key_press(testing::as_bytes(glyph), false);
    // Has to hold before the press is used: if only part of the glyph's bytes were taken, the
    // press would not be that of the glyph.
    ASSERT_EQ(decoded.length, glyph.size()) << code;
    const Key key = key_for_press(decoded.press);
    // The table itself tells which codes must come back. Code 1 is a character and returns as 1;
    // code 13 accepts the line, so typing its glyph must ring and not act as Enter.
    if (key_for_code(static_cast<std::uint8_t>(code)).action == KeyAction::character) {
      EXPECT_EQ(key, character_key(static_cast<std::uint8_t>(code))) << code;
    } else {
      // Keeps this branch to the control codes. If a code from 32 up stopped being a character,
      // the test would fail here instead of accepting a bell for it.
      ASSERT_LT(code, 32);
      EXPECT_EQ(key, bell) << code;  // the glyph of a key that is no character
    }
  }
}

}  // namespace
}  // namespace zobrilla
