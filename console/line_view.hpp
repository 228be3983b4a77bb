#pragma once
#include <cstddef>

namespace zobrilla {

// How the line editor's work is seen: drawn on the display, or nowhere but in the bell and
// the transcript.  The editor calls it after every change of the line.
class LineView {
 public:
  virtual ~LineView() = default;

  // The text is shown anew from this position to its end.
  virtual void redraw(std::size_t from) = 0;
  // The editor is about to wait for a key: the cursor at the editing position.
  virtual void show_cursor() = 0;
  // Ctrl+T: the function-key line on or off.
  virtual void switch_key_line() = 0;
  // The line is done (Enter, a break or the end of the input): the cursor goes after the
  // text, and what comes next is written from there.
  virtual void finish() = 0;
};

}  // namespace zobrilla
