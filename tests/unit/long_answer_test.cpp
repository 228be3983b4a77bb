// An answer longer than the text area of a small display: whatever key the user presses,
// the display shows exactly a part of the prompt and the text as they are laid out, whole
// lines of it around the editing position, with the cursor at that position.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "console/edited_line.hpp"
#include "console/service_stack.hpp"
#include "support/fake_platform.hpp"

namespace zobrilla {
namespace {

using testing::FakeDisplay;

constexpr DisplaySize small{20, 5};
constexpr std::string_view prompt = "? ";

// Keys typed one by one, or in groups typed ahead; whenever the editor waits for the next
// key, the display is checked against the editor's rules applied to the keys so far.
class CheckedKeys final : public Keyboard {
 public:
  CheckedKeys(const FakeDisplay& display, std::vector<Key> keys) : display_(display), keys_(keys.begin(), keys.end()) {
    group_sizes_.assign(keys_.size(), 1);
  }
  CheckedKeys(const FakeDisplay& display, const std::vector<std::vector<Key>>& groups) : display_(display) {
    for (const std::vector<Key>& group : groups) {
      keys_.insert(keys_.end(), group.begin(), group.end());
      group_sizes_.push_back(group.size());
    }
  }

  Key next_key() override {
    if (left_in_group_ == 0) {
      expect_true_display();
      if (group_sizes_.empty()) return {KeyAction::end_of_input};
      left_in_group_ = group_sizes_.front();
      group_sizes_.pop_front();
    }
    const Key key = keys_.front();
    keys_.pop_front();
    --left_in_group_;
    follow(key);
    ++keys_read_;
    return key;
  }
  bool key_waiting() override { return left_in_group_ > 0; }
  void discard_typed_ahead() override {}
  void return_unread_input() override {}

  const EditedLine& model() const { return model_; }

 private:
  void follow(Key key) {
    if (key.action == KeyAction::character) {
      model_.gather(key.code);
      model_.put_in_gathered();
    } else if (key.action != KeyAction::accept_line) {
      model_.act(key.action);
    }
  }

  // The prompt and the text laid out from column 1 of a line, W cells to a line: the line
  // of the editing position stands where the cursor is, and every line of the text area
  // shows the layout's line that falls there, or nothing.
  void expect_true_display() const {
    const std::string laid_out = std::string(prompt) + model_.text();
    const std::size_t cursor_index = prompt.size() + model_.position();
    const auto width = static_cast<std::size_t>(small.width);
    const std::string context = "before key " + std::to_string(keys_read_) + ", text of " +
                                std::to_string(model_.text().size()) + " at " + std::to_string(model_.position());
    ASSERT_TRUE(display_.cursor_visible) << context;
    ASSERT_GE(display_.cursor_line, 1) << context;
    ASSERT_LE(display_.cursor_line, small.height - 1) << context;
    EXPECT_EQ(display_.cursor_column, static_cast<int>(cursor_index % width) + 1) << context;
    const long top = static_cast<long>(cursor_index / width) - (display_.cursor_line - 1);
    for (int line = 1; line < small.height; ++line) {
      const long shown = top + line - 1;
      std::string expected(width, ' ');
      if (shown >= 0 && static_cast<std::size_t>(shown) * width < laid_out.size()) {
        const std::string part = laid_out.substr(static_cast<std::size_t>(shown) * width, width);
        expected.replace(0, part.size(), part);
      }
      EXPECT_EQ(display_.raw_line(line), expected) << context << ", line " << line;
    }
    EXPECT_EQ(display_.line_text(small.height), "") << context;
  }

  const FakeDisplay& display_;
  std::deque<Key> keys_;
  std::deque<std::size_t> group_sizes_;
  std::size_t left_in_group_ = 0;
  EditedLine model_;
  int keys_read_ = 0;
};

std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(character_key(static_cast<std::uint8_t>(c)));
  return keys;
}

std::vector<Key> pressed(KeyAction name, int times = 1) { return std::vector<Key>(static_cast<std::size_t>(times), {name, 0}); }

std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

TEST(LongAnswer, EveryMovingAndErasingKeyKeepsTheDisplayTrue) {
  std::string words;
  while (words.size() < 150) words += "word" + std::to_string(words.size()) + " ";
  const std::vector<Key> keys =
      typed(words) + pressed(KeyAction::move_home) + pressed(KeyAction::word_right, 3) + pressed(KeyAction::move_right, 2) +
      pressed(KeyAction::move_left) + pressed(KeyAction::word_left) + pressed(KeyAction::move_end) + pressed(KeyAction::delete_back, 3) +
      pressed(KeyAction::move_home) + pressed(KeyAction::delete_at_position, 2) + pressed(KeyAction::delete_back) + pressed(KeyAction::switch_insert_mode) +
      typed("XY") + pressed(KeyAction::tab) + pressed(KeyAction::word_right, 12) + pressed(KeyAction::move_right, 40) +
      pressed(KeyAction::move_left, 75) + pressed(KeyAction::erase_to_end) + typed(std::string(90, 'z')) +
      pressed(KeyAction::move_home) + pressed(KeyAction::move_end) + pressed(KeyAction::move_left, 30) + pressed(KeyAction::erase_line) +
      typed("ok") + pressed(KeyAction::accept_line);
  testing::FakePlatform platform("", testing::both_console, {}, small);
  CheckedKeys checked(platform.screen, keys);
  ServiceStack stack(platform, {.keys = &checked});
  ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  stack.screen().clear_screen();
  stack.screen().write(prompt);
  EXPECT_EQ(stack.line_editor().read_line(), "ok");
  EXPECT_EQ(platform.screen.lines(), (std::vector<std::string>{"? ok"}));
}

// Keys typed ahead take the editing position out of view and back with no wait between:
// the character put in at the start is shown (it is out of view), and the text from the
// first line in view is written on that line, not on the one below.
TEST(LongAnswer, KeysTypedAheadBetweenTheStartAndTheEndKeepTheDisplayTrue) {
  const std::string text(84, 'q');  // with the prompt, five lines: the first out of view
  testing::FakePlatform platform("", testing::both_console, {}, small);
  CheckedKeys checked(platform.screen, {typed(text), pressed(KeyAction::move_home) + typed("r") + pressed(KeyAction::move_end),
                                        pressed(KeyAction::accept_line)});
  ServiceStack stack(platform, {.keys = &checked});
  ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  stack.screen().clear_screen();
  stack.screen().write(prompt);
  EXPECT_EQ(stack.line_editor().read_line(), "r" + text.substr(1));
}

// Enter with the editing position far above the text's end: the end comes into view, and
// the cursor stands after it, where the next output goes on.
TEST(LongAnswer, EnterShowsTheEndOfTheText) {
  const std::string text(150, 'q');
  testing::FakePlatform platform("", testing::both_console, {}, small);
  CheckedKeys checked(platform.screen, typed(text) + pressed(KeyAction::move_home) + pressed(KeyAction::accept_line));
  ServiceStack stack(platform, {.keys = &checked});
  ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  stack.screen().clear_screen();
  stack.screen().write(prompt);
  EXPECT_EQ(stack.line_editor().read_line(), text);
  stack.screen().line_end();
  stack.screen().print_line("next");
  const std::string laid_out = std::string(prompt) + text;  // 152 characters: 8 lines
  EXPECT_EQ(platform.screen.lines(), (std::vector<std::string>{laid_out.substr(120, 20), laid_out.substr(140), "next"}));
}

}  // namespace
}  // namespace zobrilla
