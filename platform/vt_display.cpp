#include "platform/vt_display.hpp"

#include <string>

namespace zobrilla {
namespace {

std::string csi(const std::string& body) { return "\x1b[" + body; }

}  // namespace

void VtDisplay::set_up() {
  if (used_) return;
  used_ = true;
  out_.put(csi("1;" + std::to_string(size_.height - 1) + "r"));  // scrolling region: the text area
  out_.put(csi("37;40m"));
}

void VtDisplay::move_to(int line, int column) {
  out_.put(csi(std::to_string(line) + ";" + std::to_string(column) + "H"));
}

void VtDisplay::blank_all() {
  set_up();
  out_.put(csi("2J"));
}

void VtDisplay::blank_columns(int line, int first_column, int count) {
  set_up();
  move_to(line, first_column);
  out_.put(csi(std::to_string(count) + "X"));
}

void VtDisplay::put_characters(int line, int column, std::string_view codes) {
  set_up();
  move_to(line, column);
  for (const char code : codes) {
    const auto byte = static_cast<unsigned char>(code);
    out_.put(byte >= 32 && byte < 127 ? code : '?');
  }
}

void VtDisplay::scroll_text_area_up() {
  set_up();
  move_to(size_.height - 1, 1);
  out_.put('\n');
}

void VtDisplay::place_cursor(int line, int column) {
  set_up();
  move_to(line, column);
}

void VtDisplay::show_cursor(CursorShape) { out_.put(csi("?25h")); }

void VtDisplay::hide_cursor() {
  set_up();
  out_.put(csi("?25l"));
}

void VtDisplay::give_back(int line, int column) {
  if (!used_) return;
  out_.put(csi("r"));
  out_.put(csi("0m"));
  move_to(line, column);
  out_.put(csi("?25h"));
}

}  // namespace zobrilla
