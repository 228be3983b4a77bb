// The edited line fed with keys: each byte is the key its control code stands for, as a
// redirected standard input gives them.  Properties: the text stays within 255 characters
// of codes 1 to 255, the editing position within the text and the gathered characters
// within a group; a change redraws from a position before which nothing changed (and an
// unchanged line redraws nothing); the keys that switch insert mode off do so.
#include <cstdint>
#include <string>

#include "console/edited_line.hpp"
#include "console/key_table.hpp"
#include "support/property.hpp"

namespace {

using zobrilla::KeyAction;
using zobrilla::LineChange;
using zobrilla::EditedLine;
using zobrilla::Text;
using zobrilla::fuzzing::require;

bool switches_insert_mode_off(KeyAction key) {
  switch (key) {
    case KeyAction::accept_line: case KeyAction::move_left: case KeyAction::move_right: case KeyAction::move_home: case KeyAction::move_end:
    case KeyAction::word_left: case KeyAction::word_right: case KeyAction::erase_line: case KeyAction::erase_to_end:
    case KeyAction::insert_mode_off:
      return true;
    default:
      return false;
  }
}

// Keys that end the line or act outside it are the line reader's, not the edited line's.
bool belongs_to_the_reader(KeyAction key) {
  return key == KeyAction::break_run || key == KeyAction::switch_key_line || key == KeyAction::end_of_input;
}

void check_change(const Text& before, const EditedLine& line, const LineChange& change) {
  const Text& after = line.text();
  require(after.size() <= 255, "the text holds at most 255 characters");
  require(after.find('\0') == Text::npos, "the code 0 never stands in the text");
  require(line.position() <= after.size(), "the editing position lies within the text");
  require(line.gathered().size() <= EditedLine::largest_group, "at most a group of characters is gathered");
  if (change.redraw_from == LineChange::unchanged) {
    require(after == before, "a line that changed is redrawn");
    return;
  }
  require(change.redraw_from <= std::max(before.size(), after.size()), "the redraw starts within the line");
  require(before.compare(0, change.redraw_from, after, 0, change.redraw_from) == 0,
          "nothing changed before the position the redraw starts from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EditedLine line;
  for (std::size_t at = 0; at < size; ++at) {
    const zobrilla::Key key = zobrilla::key_for_code(data[at] == 0 ? 254 : data[at]);
    if (belongs_to_the_reader(key.action)) continue;
    const Text before = line.text();
    if (key.action == KeyAction::character) {
      const LineChange change = line.gather(key.code);
      check_change(before, line, change);
      continue;
    }
    LineChange change = line.put_in_gathered();
    check_change(before, line, change);
    const Text gathered_in = line.text();
    const bool insert_before = line.insert_mode();
    change = line.act(key.action);
    check_change(gathered_in, line, change);
    if (switches_insert_mode_off(key.action)) require(!line.insert_mode(), "the key switches insert mode off");
    if (key.action == KeyAction::switch_insert_mode) require(line.insert_mode() != insert_before, "Ins switches insert mode");
  }
  const Text before = line.text();
  check_change(before, line, line.put_in_gathered());
  return 0;
}
