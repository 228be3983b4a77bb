// A display on a VT terminal, driven by control sequences written to its output.
#pragma once
#include <optional>

#include "platform/display.hpp"
#include "platform/output_channel.hpp"
#include "platform/vt_hand_over.hpp"
#include "platform/vt_sequences.hpp"

namespace zobrilla {

// A display on a terminal that understands the VT100/ECMA-48 control sequences (xterm and
// its kin, VTE, tmux, screen, the Linux console).
//
// It keeps a model of what the terminal already has (the cursor's place, whether a wrap
// is pending after the last column, the cursor's visibility and shape) and writes a
// sequence only where the terminal does not have it yet, choosing the shortest move: the
// link to the terminal may be slow.  This is a cache of the terminal, not of the program's
// cursor: it is unknown after start_afresh, lags behind the program's cursor until the next
// operation, and is what relative moves and the hand-over bytes are made from.  Where it may
// look up what the display shows, a move to the right can write the characters again.  Nothing is written until the first use, which sets
// the scrolling region to the text area (lines 1 to H - 1) and the colours to light grey on
// black; give_back undoes both, and so do the bytes of hand_over() for a signal handler.
// After start_afresh the model knows nothing and the next use sets everything up again.
class VtDisplay final : public Display {
 public:
  // `line_feed_returns`: the terminal's output processing turns a line feed into CR LF
  // (ONLCR), so that a line feed alone starts the next line.
  VtDisplay(OutputChannel& terminal, DisplaySize size, bool line_feed_returns = false);

  void blank_all() override;
  void blank_columns(int line, int first_column, int count) override;
  void put_characters(int line, int column, std::string_view codes) override;
  void scroll_text_area_up() override;
  void scroll_text_area_down() override;
  void place_cursor(int line, int column) override;
  void show_cursor(CursorShape shape) override;
  void hide_cursor() override;
  void flush() override { out_.flush(); }
  void give_back(int line, int column) override;
  void start_afresh(DisplaySize size) override;
  void look_up_shown_codes_in(const ShownCodes* shown) override;

  // The bytes a signal handler writes to give the terminal back and take it up again.
  const VtHandOver& hand_over() const { return hand_over_; }

 private:
  void set_up();
  void move_to(int line, int column);
  vt::Sequence move_along(int line, int from, int to) const;
  bool wraps_onto(int line, int column) const;
  bool in_text_area(int line) const { return line >= 1 && line < size_.height; }
  void put_glyphs(std::string_view codes);
  void put_in_last_cell(char code);
  void note_hand_over();

  OutputChannel& out_;
  DisplaySize size_;
  bool line_feed_returns_;
  bool used_ = false;
  // The terminal's cursor as the program knows it; 0: unknown, only an absolute move will do.
  int line_ = 0;
  int column_ = 0;
  // After a character in the last column the terminal holds a wrap that emulators treat
  // differently: only an absolute move is safe from there.
  bool wrap_pending_ = false;
  std::optional<bool> cursor_visible_;
  std::optional<CursorShape> cursor_shape_;
  VtHandOver hand_over_;
  const ShownCodes* shown_ = nullptr;
};

}  // namespace zobrilla
