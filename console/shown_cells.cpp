// The cells the display should show, kept as each display operation changes them.
#include "console/shown_cells.hpp"

#include <algorithm>
#include <new>

namespace zobrilla {
namespace {

constexpr char blank_code = ' ';

std::unique_ptr<char[]> cells_for(DisplaySize size) {
  return std::unique_ptr<char[]>(new (std::nothrow) char[static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)]);
}

}  // namespace

ShownCells::ShownCells(DisplaySize size) : size_(usable_size(size)), kept_(size_), codes_(cells_for(kept_)) {
  if (has_room()) blank_all();
}

std::size_t ShownCells::row_offset(int line) const {
  const int text_lines = size_.height - 1;
  const int slot = line > text_lines ? ring_rows() : (first_row_ + kept_rows_ - text_lines + line - 1) % ring_rows();
  return static_cast<std::size_t>(slot) * static_cast<std::size_t>(kept_.width);
}

char* ShownCells::kept_row(int index) {
  return codes_.get() + static_cast<std::size_t>((first_row_ + index) % ring_rows()) * static_cast<std::size_t>(kept_.width);
}

std::string_view ShownCells::codes(int line, int first_column, int count) const {
  return {row(line) + first_column - 1, static_cast<std::size_t>(count)};
}

void ShownCells::blank_all() {
  std::fill_n(codes_.get(), static_cast<std::size_t>(kept_.width) * static_cast<std::size_t>(kept_.height), blank_code);
  kept_rows_ = size_.height - 1;
  first_row_ = 0;
}

void ShownCells::blank_columns(int line, int first_column, int count) {
  if (!on_display(line, first_column)) return;
  count = std::min(count, size_.width - first_column + 1);
  if (count <= 0) return;
  // With 80 columns shown and 100 kept, erasing 10 from column 71 clears 30, so a later grow
  // brings back no stale text.
  if (first_column + count - 1 == size_.width) count = kept_.width - first_column + 1;
  std::fill_n(row(line) + first_column - 1, count, blank_code);
}

void ShownCells::put_characters(int line, int column, std::string_view codes) {
  if (codes.empty() || !on_display(line, column)) return;
  codes = codes.substr(0, static_cast<std::size_t>(size_.width - column + 1));
  std::copy(codes.begin(), codes.end(), row(line) + column - 1);
}

void ShownCells::scroll_text_area_up() {
  if (kept_rows_ < ring_rows()) {
    ++kept_rows_;
  } else {
    first_row_ = (first_row_ + 1) % ring_rows();
  }
  // In a full ring this row still holds the oldest line, which is given up here.
  std::fill_n(kept_row(kept_rows_ - 1), kept_.width, blank_code);
}

void ShownCells::scroll_text_area_down() {
  if (kept_rows_ > size_.height - 1) {
    --kept_rows_;
    return;
  }
  first_row_ = (first_row_ + ring_rows() - 1) % ring_rows();
  std::fill_n(kept_row(0), kept_.width, blank_code);
}

// Room for a larger size than any before: the kept lines are laid out afresh, oldest first,
// each as wide as the widest size.
bool ShownCells::keep_larger(DisplaySize kept) {
  if (kept.width == kept_.width && kept.height == kept_.height) return true;
  std::unique_ptr<char[]> codes = cells_for(kept);
  if (!codes) return false;
  const auto width = static_cast<std::size_t>(kept.width);
  std::fill_n(codes.get(), width * static_cast<std::size_t>(kept.height), blank_code);
  for (int index = 0; index < kept_rows_; ++index) {
    std::copy_n(kept_row(index), kept_.width, codes.get() + static_cast<std::size_t>(index) * width);
  }
  std::copy_n(row(size_.height), kept_.width, codes.get() + static_cast<std::size_t>(kept.height - 1) * width);
  codes_ = std::move(codes);
  kept_ = kept;
  first_row_ = 0;
  return true;
}

std::optional<int> ShownCells::resize(DisplaySize size, int lowest_kept_line) {
  size = usable_size(size);
  // Comes before any other change, so a failed allocation leaves size and lines as they were.
  if (!keep_larger({std::max(kept_.width, size.width), std::max(kept_.height, size.height)})) return std::nullopt;
  const int text_lines = size_.height - 1;
  const int new_text_lines = size.height - 1;
  // Kept lines counted from 1 at the oldest: the text area's first, and the lowest to keep.
  const int top = kept_rows_ - text_lines + 1;
  const int lowest = top - 1 + std::clamp(lowest_kept_line, 1, text_lines);
  // The lines below what stays in view go; a text area taller than what is kept gets blank
  // lines at its bottom.
  kept_rows_ = std::min(kept_rows_, std::max(lowest, top + new_text_lines - 1));
  for (; kept_rows_ < new_text_lines; ++kept_rows_) std::fill_n(kept_row(kept_rows_), kept_.width, blank_code);
  size_ = size;
  std::fill_n(row(size_.height), kept_.width, blank_code);
  return kept_rows_ - new_text_lines + 1 - top;
}

}  // namespace zobrilla
