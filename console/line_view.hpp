// How the line editor's work is seen: the interface of the views, drawn or unshown.
#pragma once
#include <cstddef>

namespace zobrilla {

// How a line is done: by Enter, which gives the answer, or by an end of the run (a break, the
// end of the input), whose message follows on the same line, after the text.
enum class Finish { enter, end_of_run };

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
  // The line is done: the cursor goes after the text, where line input ends the echo's line
  // or an end writes its message.  At Enter a redirected standard output takes the answer
  // with its line end, here and nowhere else.
  virtual void finish(Finish how) = 0;
};

}  // namespace zobrilla
