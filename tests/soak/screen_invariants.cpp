/*
 * Checks a grid of the screen against the expectation and reports the first thing that does not
 * hold. Both entry points begin with the general checks, on glyphs and colours, the bottom line
 * and the cursor's range, and then compare the text area with the lines expected there. Those
 * lines are wrapped into rows of screen width and tried at each place where they could stand,
 * because scrolling leaves their starting line unknown. Nothing is kept between calls apart from
 * the set of known glyphs, which is built once.
 */
#include "soak/screen_invariants.hpp"

#include <set>
#include <string_view>
#include <vector>

#include "e2e/harness/escaped.hpp"
#include "platform/glyphs.hpp"
#include "soak/screen_rows.hpp"

namespace zobrilla::soak {
namespace {

constexpr int light_grey = 7;
constexpr int black = 0;
constexpr int key_field_width = 8;
constexpr int underline_shape = 2;  // VTERM_PROP_CURSORSHAPE_UNDERLINE
constexpr int block_shape = 1;      // VTERM_PROP_CURSORSHAPE_BLOCK: the nearest to a lower half block
constexpr std::string_view prompt = "? ";
constexpr std::string_view break_report = "*Break*";
constexpr std::string_view key_wait_line = "Hit any key to return to system";
constexpr std::string_view end_of_input_report = "Input past end of file in module ZOBRILLA at address ";
constexpr int calling_point_length = 9;  // XXXX:XXXX

// The texts a cell may hold: a space and the glyph of each code from 1 to 255. The set is made on
// first use and kept, as check_cells asks it about one cell after another.
const std::set<std::string, std::less<>>& meant_glyphs() {
  static const std::set<std::string, std::less<>> glyphs = [] {
    std::set<std::string, std::less<>> all{" "};
    for (int code = 1; code <= 255; ++code) all.emplace(glyph_for(static_cast<unsigned char>(code)));
    return all;
  }();
  return glyphs;
}

// The prompt takes the first two cells, so position 0 of the text is in column 3.
CellTexts prompted(std::string_view text) { return glyphs_of(std::string(prompt) + std::string(text)); }

// How far up the prompt can have scrolled: as far as the lines would have taken it had the
// answer in them been as long as it ever was (and the cursor after it).
int highest_first(const ScreenGrid& screen, std::vector<CellTexts> lines, const Expectation& expected) {
  // The min keeps the unsigned subtraction from wrapping when the present text is longer than the
  // longest recorded; the result is then 1, the cell for the cursor. With a longest text of 200
  // and a present one of 50, 200 + 1 - 50 = 151 cells are added.
  const std::size_t longer_by = expected.longest_text() + 1 - std::min(expected.longest_text(), expected.line().text().size());
  lines.front().resize(lines.front().size() + longer_by, " ");
  return screen.size.lines - static_cast<int>(rows_of(lines, screen.size.columns).size());
}

std::string where(int line, int column) { return "line " + std::to_string(line) + ", column " + std::to_string(column); }

std::optional<Finding> check_cells(const ScreenGrid& screen) {
  for (int line = 1; line <= screen.size.lines; ++line) {
    for (int column = 1; column <= screen.size.columns; ++column) {
      const e2e::Cell& cell = screen.cell(line, column);
      if (!meant_glyphs().contains(cell.text)) {
        return Finding{"cells", where(line, column) + " holds \"" + e2e::escaped(cell.text) + "\", no glyph of the program's"};
      }
      if (cell.foreground != light_grey || cell.background != black) {
        return Finding{"colours", where(line, column) + " is " + std::to_string(cell.foreground) + " on " +
                                      std::to_string(cell.background) + ", not light grey on black"};
      }
    }
  }
  return std::nullopt;
}

// With 80 columns there are 80 / 8 = 10 fields, and field 10 starts at index 72, so its digits
// stand in columns 73 and 74. The division drops a field that would not fit whole. With the key
// line off the loop does not run and the row stays blank.
CellTexts bottom_line(int width, bool key_line_on) {
  CellTexts cells(static_cast<std::size_t>(width), " ");
  for (int field = 1; key_line_on && field <= width / key_field_width; ++field) {
    const std::string number = std::to_string(field);
    for (std::size_t digit = 0; digit < number.size(); ++digit) {
      cells[static_cast<std::size_t>((field - 1) * key_field_width) + digit] = number.substr(digit, 1);
    }
  }
  return cells;
}

std::optional<Finding> check_bottom_line(const ScreenGrid& screen, const Expectation& expected) {
  const CellTexts wanted = bottom_line(screen.size.columns, expected.key_line_on());
  if (row_matches(screen, screen.size.lines, wanted)) return std::nullopt;
  return Finding{"bottom line", "\"" + screen.line(screen.size.lines) + "\" instead of " +
                                    (expected.key_line_on() ? "the function-key line" : "blanks")};
}

std::optional<Finding> check_cursor_inside(const ScreenGrid& screen) {
  if (screen.cursor_line >= 1 && screen.cursor_line <= screen.size.lines && screen.cursor_column >= 1 &&
      screen.cursor_column <= screen.size.columns) {
    return std::nullopt;
  }
  return Finding{"cursor", "outside the screen at " + where(screen.cursor_line, screen.cursor_column)};
}

std::optional<Finding> check_cursor_look(const ScreenGrid& screen, const Expectation& expected) {
  if (!screen.cursor_visible) return Finding{"cursor", "hidden while the editor waits"};
  const int shape = expected.line().insert_mode() ? block_shape : underline_shape;
  if (screen.cursor_shape == shape) return std::nullopt;
  return Finding{"cursor", "shape " + std::to_string(screen.cursor_shape) + " in " +
                               (expected.line().insert_mode() ? "insert" : "overwrite") + " mode"};
}

// Where the cursor must stand when the answer's rows start on line `first`: at the edit
// position, or on the top line when that has scrolled out of view.
bool cursor_at_edit_position(const ScreenGrid& screen, int first, std::size_t position) {
  // Counts cells from the prompt on: with 80 columns and position 100, index 102 is one row below
  // `first`, in column 23. Only the line is held to the top of the screen; the column stays the
  // one calculated.
  const long index = static_cast<long>(prompt.size() + position);
  const long line = first + index / screen.size.columns;
  const long column = index % screen.size.columns + 1;
  return screen.cursor_line == std::max(line, 1L) && screen.cursor_column == column;
}

std::optional<Finding> check_line_above(const ScreenGrid& screen, const Expectation& expected, int first) {
  const auto above = expected.line_above_prompt();
  if (!above || first < 2) return std::nullopt;
  const std::vector<CellTexts> rows = rows_of({glyphs_of(above->text)}, screen.size.columns);
  // A long line wraps, and only its last row touches the answer. Even an empty text makes one row,
  // so back() has something to return.
  if (row_matches(screen, first - 1, rows.back())) return std::nullopt;
  return Finding{"line above", "line " + std::to_string(first - 1) + " shows \"" + screen.line(first - 1) +
                                   "\", not the end of \"" + above->text + "\""};
}

std::optional<Finding> check_answer(const ScreenGrid& screen, const Expectation& expected) {
  const EditedLine& line = expected.line();
  std::vector<CellTexts> rows = rows_of({prompted(line.text())}, screen.size.columns);
  // After a text that ends with a full line, the cursor at its end is on the line below.
  const std::size_t cursor_row = (prompt.size() + line.position()) / static_cast<std::size_t>(screen.size.columns);
  // With 80 columns and 78 characters, prompt and text fill one row, and position 78 gives (2 +
  // 78) / 80 = 1, a row that rows_of did not make.
  if (cursor_row == rows.size()) rows.emplace_back(static_cast<std::size_t>(screen.size.columns), " ");
  // A text longer than the text area may show only the part around the edit position.
  const std::vector<int> firsts =
      placements(screen, rows, static_cast<int>(cursor_row), highest_first(screen, {prompted(line.text())}, expected));
  // The rows can fit at more than one start, for instance when those in view are all blank, so the
  // cursor decides between them. Only the start it confirms tells where the line above must be.
  for (const int first : firsts) {
    if (cursor_at_edit_position(screen, first, line.position())) return check_line_above(screen, expected, first);
  }
  const std::string wanted = "\"" + e2e::escaped(shown(glyphs_of(line.text()))) + "\" with the edit position at " +
                             std::to_string(line.position());
  // No fitting start means that the text is wrong; a start without the cursor means that only the
  // cursor is.
  if (firsts.empty()) return Finding{"answer", "the text area does not end with the answer " + wanted};
  return Finding{"cursor", "not at the edit position of " + wanted + " but at " +
                               where(screen.cursor_line, screen.cursor_column)};
}

// The last lines of the text area, after which nothing but blanks; the first begins with
// the prompt of the last answer, which may have scrolled out of view.
std::optional<Finding> check_last_lines(const ScreenGrid& screen, const std::vector<CellTexts>& lines,
                                        const Expectation& expected, std::string_view what) {
  const std::vector<CellTexts> rows = rows_of(lines, screen.size.columns);
  // Here the last row has to be in view, while check_answer asks that only of the row with the
  // cursor.
  if (!placements(screen, rows, static_cast<int>(rows.size()) - 1, highest_first(screen, lines, expected)).empty()) {
    return std::nullopt;
  }
  std::string wanted;
  for (const CellTexts& line : lines) wanted += " \"" + e2e::escaped(shown(line)) + "\"";
  return Finding{std::string(what), "the text area does not end with" + wanted};
}

std::optional<Finding> check_break_wait(const ScreenGrid& screen, const Expectation& expected) {
  // The break report follows the answer on the same line, so the two are joined before they are
  // wrapped.
  const CellTexts answer = glyphs_of(std::string(prompt) + expected.last_text() + std::string(break_report));
  return check_last_lines(screen, {answer, glyphs_of(key_wait_line)}, expected, "break");
}

std::optional<Finding> check_ending_lines(const ScreenGrid& screen, const Expectation& expected) {
  const CellTexts answer = glyphs_of(std::string(prompt) + expected.last_text());
  switch (expected.ending()) {
    // The empty last line becomes a blank row that has to be in view as well, so the answer must
    // end above the last line of the text area.
    case Expectation::Ending::closing_answer: return check_last_lines(screen, {answer, {}}, expected, "end");
    case Expectation::Ending::end_of_input: {
      // The calling point is not compared: its nine cells are left empty, which row_matches takes
      // as any text. They still belong to the line, because they count when it wraps: 53 + 9 = 62
      // cells take two rows on a screen 60 wide.
      const CellTexts report = joined(glyphs_of(end_of_input_report), CellTexts(calling_point_length, ""));
      return check_last_lines(screen, {answer, report, {}}, expected, "end of input");
    }
    case Expectation::Ending::break_key: {
      const CellTexts broken = glyphs_of(std::string(prompt) + expected.last_text() + std::string(break_report));
      // The closing key wait comes only when the keys come from the terminal.
      if (expected.input() == InputKind::pipe) return check_last_lines(screen, {broken}, expected, "break");
      return check_last_lines(screen, {broken, glyphs_of(key_wait_line), {}}, expected, "break");
    }
    case Expectation::Ending::none: break;
  }
  return std::nullopt;
}

// Takes the checks as callables, so that one is run only if those before it found nothing. The
// comma fold fixes the order from left to right, and so which finding is reported when several
// things are wrong.
template <typename... Checks>
std::optional<Finding> first_of(Checks&&... checks) {
  std::optional<Finding> found;
  ((found = found ? found : checks()), ...);
  return found;
}

}  // namespace

std::optional<Finding> check_waiting_screen(const ScreenGrid& screen, const Expectation& expected) {
  return first_of([&] { return check_cells(screen); }, [&] { return check_bottom_line(screen, expected); },
                  [&] { return check_cursor_inside(screen); },
                  [&]() -> std::optional<Finding> {
                    // The answer is compared only while the editor waits, and the break report
                    // only during the key wait; at other stages the general checks are all there
                    // is.
                    if (expected.editor_waits()) {
                      if (auto look = check_cursor_look(screen, expected)) return look;
                      return check_answer(screen, expected);
                    }
                    if (expected.stage() == Expectation::Stage::key_wait) return check_break_wait(screen, expected);
                    return std::nullopt;
                  });
}

// The cursor need only be inside the screen here; its shape and whether it is shown are not looked
// at.
std::optional<Finding> check_final_screen(const ScreenGrid& screen, const Expectation& expected) {
  return first_of([&] { return check_cells(screen); }, [&] { return check_bottom_line(screen, expected); },
                  [&] { return check_cursor_inside(screen); }, [&] { return check_ending_lines(screen, expected); });
}

}  // namespace zobrilla::soak
