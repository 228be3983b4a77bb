#include "console/shown_cells.hpp"

#include <algorithm>
#include <new>

namespace zobrilla {
namespace {

constexpr char blank_code = ' ';
constexpr CellColours blank_colours{};

}  // namespace

ShownCells::ShownCells(DisplaySize size)
    : size_(with_text_area(size)),
      codes_(new (std::nothrow) char[cell_count()]),
      colours_(new (std::nothrow) CellColours[cell_count()]) {
  if (has_room()) blank_all();
}

std::string_view ShownCells::codes(int line, int first_column, int count) const {
  return {codes_.get() + index(line, first_column), static_cast<std::size_t>(count)};
}

bool ShownCells::blank(int line, int column) const {
  const std::size_t at = index(line, column);
  return codes_[at] == blank_code && colours_[at] == blank_colours;
}

void ShownCells::blank_cells(std::size_t first, std::size_t count) {
  std::fill_n(codes_.get() + first, count, blank_code);
  std::fill_n(colours_.get() + first, count, blank_colours);
}

// The cursor stays where it is, as an erase of the display leaves it.
void ShownCells::blank_all() { blank_cells(0, cell_count()); }

void ShownCells::blank_columns(int line, int first_column, int count) {
  if (!on_display(line, first_column)) return;
  count = std::min(count, size_.width - first_column + 1);
  if (count <= 0) return;
  blank_cells(index(line, first_column), static_cast<std::size_t>(count));
  cursor_.line = line;
  cursor_.column = first_column;
}

void ShownCells::put_characters(int line, int column, std::string_view codes) {
  if (codes.empty() || !on_display(line, column)) return;
  codes = codes.substr(0, static_cast<std::size_t>(size_.width - column + 1));
  const std::size_t first = index(line, column);
  std::copy(codes.begin(), codes.end(), codes_.get() + first);
  std::fill_n(colours_.get() + first, codes.size(), CellColours{});
  // After the last column the cursor stays on it.
  cursor_.line = line;
  cursor_.column = std::min(column + static_cast<int>(codes.size()), size_.width);
}

void ShownCells::scroll_text_area_up() {
  const auto width = static_cast<std::size_t>(size_.width);
  const std::size_t text_cells = index(size_.height, 1);
  std::copy(codes_.get() + width, codes_.get() + text_cells, codes_.get());
  std::copy(colours_.get() + width, colours_.get() + text_cells, colours_.get());
  blank_cells(text_cells - width, width);
  cursor_.line = size_.height - 1;
  cursor_.column = 1;
}

void ShownCells::place_cursor(int line, int column) {
  cursor_.line = std::clamp(line, 1, size_.height);
  cursor_.column = std::clamp(column, 1, size_.width);
}

void ShownCells::show_cursor(CursorShape shape) {
  cursor_.visible = true;
  cursor_.shape = shape;
}

void ShownCells::hide_cursor() { cursor_.visible = false; }

std::optional<int> ShownCells::resize(DisplaySize size, int lowest_kept_line) {
  ShownCells resized(size);
  if (!resized.has_room()) return std::nullopt;
  const DisplaySize old = size_;
  const int kept_text_lines = resized.size_.height - 1;
  const int dropped = std::max(std::clamp(lowest_kept_line, 1, old.height - 1) - kept_text_lines, 0);
  const int kept_columns = std::min(old.width, resized.size_.width);
  for (int line = 1; line <= kept_text_lines && line + dropped < old.height; ++line) {
    const std::size_t from = index(line + dropped, 1);
    const std::size_t to = resized.index(line, 1);
    std::copy_n(codes_.get() + from, kept_columns, resized.codes_.get() + to);
    std::copy_n(colours_.get() + from, kept_columns, resized.colours_.get() + to);
  }
  resized.cursor_ = cursor_;
  resized.cursor_.line = cursor_.line == old.height ? resized.size_.height
                                                    : std::clamp(cursor_.line - dropped, 1, kept_text_lines);
  resized.cursor_.column = std::min(cursor_.column, resized.size_.width);
  *this = std::move(resized);
  return dropped;
}

}  // namespace zobrilla
