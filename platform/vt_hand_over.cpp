#include "platform/vt_hand_over.hpp"

#include <atomic>

namespace zobrilla {
namespace {

// 0 while no shape is set, then one for each shape.
int shape_index(std::optional<CursorShape> shape) {
  if (!shape) return 0;
  return *shape == CursorShape::underline ? 1 : 2;
}
CursorShape shape_of_index(int index) { return index == 1 ? CursorShape::underline : CursorShape::lower_half_block; }

}  // namespace

void VtHandOver::prepare(int height) {
  const int next = 1 - table_;
  Prepared& table = tables_[static_cast<std::size_t>(next)];
  for (const bool shape_set : {false, true}) {
    Bytes& bytes = table.given_back[shape_set] = Bytes();
    // The region's reset homes the cursor: the cursor is kept around it.
    vt::save_cursor(bytes);
    vt::reset_scrolling_region(bytes);
    vt::restore_cursor(bytes);
    vt::reset_colours(bytes);
    if (shape_set) vt::set_cursor_style(bytes, vt::default_cursor_style);
    vt::show_cursor(bytes);
  }
  for (int index = 0; index < 2 * shapes; ++index) {
    Bytes& bytes = table.taken_up[static_cast<std::size_t>(index)] = Bytes();
    // DECRC brings back the place and the colours that the give-back saved.
    vt::set_text_area_region(bytes, height);
    vt::restore_cursor(bytes);
    const int shape = index / 2;
    if (shape != 0) vt::set_cursor_style(bytes, vt::cursor_style_of(shape_of_index(shape)));
    if (index % 2 == 0) vt::hide_cursor(bytes);
  }
  std::atomic_signal_fence(std::memory_order_release);
  table_ = next;
}

void VtHandOver::note(bool holding, std::optional<CursorShape> shape, std::optional<bool> visible) {
  held_ = holding ? 1 + 2 * shape_index(shape) + (visible.value_or(true) ? 1 : 0) : 0;
}

std::string_view VtHandOver::given_back() const {
  const int held = held_;
  if (held == 0) return {};
  const bool shape_set = (held - 1) / 2 != 0;
  return tables_[static_cast<std::size_t>(table_)].given_back[shape_set].view();
}

std::string_view VtHandOver::taken_up() const {
  const int held = held_;
  if (held == 0) return {};
  return tables_[static_cast<std::size_t>(table_)].taken_up[static_cast<std::size_t>(held - 1)].view();
}

}  // namespace zobrilla
