#pragma once
#include "platform/display.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// A display on a terminal that understands the VT100/ECMA-48 control sequences.
class VtDisplay final : public Display {
 public:
  VtDisplay(OutputChannel& terminal, DisplaySize size) : out_(terminal), size_(size) {}

  void blank_all() override;
  void blank_columns(int line, int first_column, int count) override;
  void put_characters(int line, int column, std::string_view codes) override;
  void scroll_text_area_up() override;
  void place_cursor(int line, int column) override;
  void show_cursor(CursorShape shape) override;
  void hide_cursor() override;
  void flush() override { out_.flush(); }
  void give_back(int line, int column) override;

 private:
  void set_up();
  void move_to(int line, int column);

  OutputChannel& out_;
  DisplaySize size_;
  bool used_ = false;
};

}  // namespace zobrilla
