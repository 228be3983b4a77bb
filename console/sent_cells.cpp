// The cells the terminal has been sent, as the writer of the difference sends them.
#include "console/sent_cells.hpp"

#include <algorithm>
#include <new>

namespace zobrilla {
namespace {

// Cells lie row by row in one buffer that grows but never shrinks, and they count as known only
// after blank_all.
constexpr char blank_code = ' ';

std::size_t cell_count(DisplaySize size) {
  return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

}  // namespace

SentCells::SentCells(DisplaySize size) : size_(usable_size(size)) { make_room_for(size_); }

bool SentCells::make_room_for(DisplaySize size) {
  const std::size_t needed = cell_count(usable_size(size));
  if (needed <= room_) return true;
  std::unique_ptr<char[]> codes(new (std::nothrow) char[needed]);
  // On failure the old buffer, room_ and known_ stay as they were.
  if (!codes) return false;
  codes_ = std::move(codes);
  room_ = needed;
  // The new cells are uninitialised; the old content is not carried over.
  known_ = false;
  return true;
}

void SentCells::blank_all(DisplaySize size) {
  size_ = usable_size(size);
  std::fill_n(codes_.get(), cell_count(size_), blank_code);
  known_ = true;
}

void SentCells::scroll_text_area_up() {
  const int last_text_line = size_.height - 1;
  const auto width = static_cast<std::size_t>(size_.width);
  if (last_text_line > 1) std::copy_n(row(2), width * static_cast<std::size_t>(last_text_line - 1), row(1));
  std::fill_n(row(last_text_line), width, blank_code);
}

}  // namespace zobrilla
