#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "console/key_table.hpp"
#include "console/keyboard.hpp"
#include "support/fake_display.hpp"

namespace zobrilla::testing {

// What a person sees each time the editor waits for a key.
struct Sight {
  int line = 0;
  int column = 0;
  bool cursor_visible = false;
  CursorShape shape = CursorShape::underline;
  std::string first_lines;  // the first two lines of the display, joined by "|"
};

// Keys typed one by one: none waits when the editor asks, unless a group is sent at once;
// after the last the input ends.  On a display, what the editor shows is taken down each
// time it asks for a key, and a test names the sights it looks at.
class TypedKeys final : public Keyboard {
 public:
  explicit TypedKeys(const FakeDisplay* display = nullptr) : display_(display) {}

  void type(const std::string& characters) {
    for (const char c : characters) keys_.push_back({character_key(static_cast<std::uint8_t>(c)), false, c});
  }
  // Each byte as the key its code stands for in the key table ("\r" is Enter).
  void type_codes(const std::string& codes) {
    for (const char c : codes) keys_.push_back({key_for_code(static_cast<std::uint8_t>(c)), false, c});
  }
  void press(KeyAction name) { keys_.push_back({{name, 0}, false, 0}); }
  // Characters sent in one go, as a paste: each is waiting already when the one before it
  // has been read.  A paste goes on in the next call of paste.
  void paste(const std::string& characters) {
    for (const char c : characters) keys_.push_back({character_key(static_cast<std::uint8_t>(c)), true, c});
  }
  // The sight while the editor waits for the key typed next is called `name`.
  void look(const std::string& name) { named_[name] = typed_ + keys_.size(); }
  const Sight& sight(const std::string& name) const { return sights_.at(named_.at(name)); }
  const Sight& last_sight() const { return sights_.back(); }

  // The codes of the keys typed by code and not read yet.
  std::string untyped() const {
    std::string codes;
    for (const Typed& typed : keys_) codes += typed.code;
    return codes;
  }

  Key next_key() override {
    if (display_ != nullptr) {
      sights_.push_back({display_->cursor_line, display_->cursor_column, display_->cursor_visible,
                         display_->cursor_shape, display_->line_text(1) + "|" + display_->line_text(2)});
    }
    if (keys_.empty()) return {KeyAction::end_of_input};
    const Key key = keys_.front().key;
    keys_.pop_front();
    ++typed_;
    return key;
  }
  bool key_waiting() override { return !keys_.empty() && keys_.front().another_behind; }
  void discard_typed_ahead() override {
    keys_.clear();
    ++discards;
  }
  void return_unread_input() override {}

  int discards = 0;

 private:
  struct Typed {
    Key key;
    bool another_behind;  // waiting as soon as the key before it has been read
    char code;
  };
  const FakeDisplay* display_;
  std::deque<Typed> keys_;
  std::size_t typed_ = 0;  // keys read so far
  std::vector<Sight> sights_;
  std::map<std::string, std::size_t> named_;
};

}  // namespace zobrilla::testing
