#include "platform/web/page_screen.hpp"

#include <emscripten.h>

namespace zobrilla {
namespace {

// The page's side is the object `screen` that the page hands to the module: its `columns`
// and `lines`, and `changed`, which the page sets when it gives the terminal a new size.
EM_JS(int, page_columns, (), { return Module.screen.columns; });
EM_JS(int, page_lines, (), { return Module.screen.lines; });
EM_JS(int, page_screen_changed, (), { return Module.screen.changed ? 1 : 0; });
EM_JS(void, page_screen_change_taken, (), { Module.screen.changed = false; });

}  // namespace

DisplaySize page_screen_size() { return usable_size({.width = page_columns(), .height = page_lines()}); }

bool PageScreenWatch::changed() const { return page_screen_changed() != 0; }

DisplayChange PageScreenWatch::take() {
  if (page_screen_changed() == 0) return {.size = page_screen_size()};
  page_screen_change_taken();
  return {.resized = true, .size = page_screen_size()};
}

}  // namespace zobrilla
