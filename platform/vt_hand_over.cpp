// The bytes that hand the terminal over to the shell at a stop and take it back.
#include "platform/vt_hand_over.hpp"

namespace zobrilla {

VtHandOver::VtHandOver() {
  for (const bool shape_set : {false, true}) {
    Bytes& bytes = given_back_[shape_set];
    // The region's reset homes the cursor: the cursor is kept around it.
    vt::save_cursor(bytes);
    vt::reset_scrolling_region(bytes);
    vt::restore_cursor(bytes);
    vt::reset_colours(bytes);
    if (shape_set) vt::set_cursor_style(bytes, vt::default_cursor_style);
    vt::show_cursor(bytes);
  }
}

void VtHandOver::note(bool holding, std::optional<CursorShape> shape) {
  // Not holding gives 0, holding without a shape 1, with one 2; given_back() subtracts 1 for the
  // index.
  held_ = holding ? 1 + (shape ? 1 : 0) : 0;
}

std::string_view VtHandOver::given_back() const {
  const int held = held_;
  if (held == 0) return {};
  return given_back_[static_cast<std::size_t>(held - 1)].view();
}

}  // namespace zobrilla
