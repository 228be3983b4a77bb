/*
 * Turns a seed into a repeatable random session of key presses, pastes, resizes, signals and
 * waits. A run's keyboard and screen size are drawn first; a generator then draws weighted user
 * actions and breaks each down into events. Events pass through one function that applies them to
 * a model of the program before storing them, so later choices, such as how much to erase or which
 * answer is accepted, follow the state that the earlier events lead to. Once enough events are
 * counted, a closing sequence is added if the model's editor still waits.
 */
#include "soak/event_generator.hpp"

#include <array>
#include <random>
#include <string>

#include "soak/expectation.hpp"
#include "soak/key_variants.hpp"
#include "soak/pressed_keys.hpp"

namespace zobrilla::soak {
namespace {

constexpr e2e::TerminalSize smallest{.lines = 5, .columns = 20};
constexpr e2e::TerminalSize largest{.lines = 60, .columns = 200};
constexpr std::array<e2e::TerminalSize, 5> extreme_sizes{{smallest, largest, {60, 20}, {5, 200}, {25, 80}}};

constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view other_characters = "ABCXYZ0123456789 ,.\"-_/'!";

// The actions a user takes, with how often each comes.
enum class Action { typing, keys, paste, escape, key_line, answer, resize, repaint_signal, stop };
struct Weighted {
  Action action;
  int terminal;  // weight on a terminal
  int pipe;      // weight with a redirected input
  bool live_only = false;
};
// The weights are relative and need not add up to 100. On a live terminal they total 91, so typing
// comes up in 26 of 91 draws; without the live-only rows the total is 80.
constexpr std::array<Weighted, 9> actions{{
    {Action::typing, 26, 30},
    {Action::keys, 28, 30},
    {Action::paste, 4, 4},
    {Action::escape, 4, 4},
    {Action::key_line, 3, 3},
    {Action::answer, 12, 12},
    {Action::resize, 9, 9, true},
    {Action::repaint_signal, 2, 2, true},
    {Action::stop, 3, 3},
}};

class EventGenerator {
 public:
  EventGenerator(const RunSettings& settings, std::uint64_t seed)
      : settings_(settings), random_(seed), expected_(settings.input, settings.size), key_names_(key_names()) {}

  // Waits are not counted and one action can add several events, so the result may be longer than
  // count. It may also be shorter, when the model's editor stops waiting early. Events and the
  // count pile up in the members, so a generator serves for one call.
  std::vector<Event> generate(std::size_t count) {
    while (counted_ < count && expected_.editor_waits()) act(next_action());
    if (expected_.editor_waits()) end();
    return events_;
  }

 private:
  bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    // The list must not be empty, or the range would be 0 to -1. The result refers into the list,
    // so with a temporary list it has to be used or copied within the same full expression.
    return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
  }
  bool on_terminal() const { return settings_.input == InputKind::terminal; }
  // The name of a key on this keyboard: a variant at the terminal, its code's byte with a
  // redirected input.
  std::string key(std::string_view terminal_name, std::uint8_t byte) const {
    return on_terminal() ? std::string(terminal_name) : byte_variant_name(byte);
  }

  // Every key that neither ends the line nor needs a pause after it.
  std::vector<std::string> key_names() const {
    std::vector<std::string> names;
    if (on_terminal()) {
      for (const KeyVariant& variant : terminal_variants()) {
        const KeyAction name = variant.meaning.action;
        if (name == KeyAction::accept_line || name == KeyAction::break_run || name == KeyAction::switch_key_line || variant.needs_pause_after) continue;
        names.push_back(variant.name);
      }
      return names;
    }
    // Printable bytes 32 to 126 are left to random_text; the control bytes, 127 and the upper half
    // stay in unless their action is one of the three excluded.
    for (int byte = 0; byte < 256; ++byte) {
      const bool printable = byte >= 32 && byte < 127;
      const KeyAction name = key_of_byte(static_cast<std::uint8_t>(byte)).action;
      if (printable || name == KeyAction::accept_line || name == KeyAction::break_run || name == KeyAction::switch_key_line) continue;
      names.push_back(byte_variant_name(static_cast<std::uint8_t>(byte)));
    }
    return names;
  }

  Action next_action() {
    std::vector<int> weights;
    for (const Weighted& each : actions) {
      // A weight of 0 keeps a live-only action from being drawn while its place stays filled, so
      // the drawn index still matches the actions table.
      weights.push_back(each.live_only && !settings_.live ? 0 : on_terminal() ? each.terminal : each.pipe);
    }
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    return actions[choose(random_)].action;
  }

  void act(Action action) {
    switch (action) {
      case Action::typing: add_typed(random_text(between(1, 8))); break;
      case Action::keys: mixed_keys(); break;
      case Action::paste: paste(); break;
      // Returns past settle because escape adds its own wait unconditionally.
      case Action::escape: escape(); return;
      case Action::key_line: add_key(key("CtrlT", 20)); break;
      case Action::answer: answer(false); break;
      case Action::resize: resize(); break;
      case Action::repaint_signal: add(event_of(Event::Kind::repaint_signal)); break;
      case Action::stop: add(event_of(Event::Kind::stop)); break;
    }
    settle();
  }

  // Most actions are followed by a wait; the others run into the next one.
  void settle() {
    if (chance(0.88)) add(event_of(Event::Kind::wait));
  }

  void add(Event event) {
    if (event.kind != Event::Kind::wait) ++counted_;
    switch (event.kind) {
      case Event::Kind::typed:
      case Event::Kind::key:
        // The checks go key by key, so each one sees the line as the previous key left it. A key
        // skipped here is kept from the model alone: the event is still stored whole.
        for (const PressedKey& pressed : keys_of(event, settings_.input).value_or(std::vector<PressedKey>{})) {
          // As the run does it: keys that would make the answer outgrow the text area are
          // left out without the live terminal, characters that might overflow the line go
          // in on their own.
          if (!settings_.live && !expected_.stays_in_view(pressed.meaning)) continue;
          if (pressed.meaning.action == KeyAction::character && !expected_.characters_fit(1)) expected_.wait();
          expected_.press(pressed.meaning);
        }
        break;
      case Event::Kind::wait: expected_.wait(); break;
      case Event::Kind::resize: expected_.resize(event.size); break;
      case Event::Kind::end_of_input: expected_.input_ended(); break;
      // Repaint signals and stops leave the expected state as it is; they are just stored.
      default: break;
    }
    events_.push_back(std::move(event));
  }

  // Now and then a key's bytes are cut in two writes, or a write ends after it.
  void add_keys_event(Event event) {
    if (chance(0.25)) {
      std::size_t length = 0;
      for (const PressedKey& pressed : keys_of(event, settings_.input).value_or(std::vector<PressedKey>{})) {
        length += pressed.bytes.size();
      }
      // The cut lies between 1 and length - 1, so both writes carry something: three bytes are cut
      // after the first or the second. An event of one byte cannot be split and gets cut_after.
      event.cut = length > 1 && chance(0.7) ? between(1, static_cast<int>(length) - 1) : Event::cut_after;
    }
    add(std::move(event));
  }
  void add_key(std::string name) { add_keys_event(key_event(std::move(name))); }
  // Empty text adds no event, so an empty answer comes down to the Enter key that follows it.
  void add_typed(std::string text) {
    if (!text.empty()) add_keys_event(typed_event(std::move(text)));
  }

  std::string random_text(int length) {
    std::string text;
    for (int count = 0; count < length; ++count) {
      const std::string_view from = chance(0.8) ? letters : other_characters;
      text += from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
    }
    return text;
  }

  void mixed_keys() {
    for (int count = between(1, 6); count > 0; --count) {
      if (chance(0.4)) add_typed(random_text(between(1, 5)));
      else add_key(pick(key_names_));
    }
  }

  // A paste arrives in one write, on a terminal now and then between the markers of a
  // bracketed paste, with a tab or two in it.
  void paste() {
    const bool bracketed = on_terminal() && chance(0.5);
    if (bracketed) add_key("PasteStart");
    for (int pieces = between(1, 3); pieces > 0; --pieces) {
      add_typed(random_text(between(16, 90)));
      // A tab goes between pieces, not after the last one, so three pieces of up to 90 characters
      // hold at most two tabs.
      if (pieces > 1 && chance(0.5)) add_key(key("Tab", 9));
    }
    if (bracketed) add_key("PasteEnd");
  }

  // A lone Esc is the Esc key only when nothing follows it for a while.
  void escape() {
    add_key(key("Esc", 27));
    add(event_of(Event::Kind::wait));
  }

  void erase_line() {
    const std::size_t length = expected_.line().text().size();
    // An empty line is still erased half the time, which exercises the erasing keys with nothing
    // to erase.
    if (length == 0 && chance(0.5)) return;
    switch (between(0, 3)) {
      case 0: add_key(key("CtrlU", 21)); break;
      case 1: escape(); break;
      case 2:
        add_key(key(pick<std::string>({"Home", "HomeSs3", "Home1", "CtrlK"}), 11));
        add_key(key(pick<std::string>({"CtrlE", "CtrlEnd", "CtrlEndTilde", "RxvtCtrlEnd"}), 5));
        break;
      default:
        // Backspacing costs one event per character plus one for End, 13 events for 12 characters,
        // so longer lines are cleared with a single key. The length was read before any key was
        // added and does not shrink during the loop.
        if (length > 12) return add_key(key("CtrlU", 21));
        add_key(key("End", 14));
        for (std::size_t count = 0; count < length; ++count) add_key(key(pick<std::string>({"Backspace", "CtrlH"}), 8));
        break;
    }
  }

  // An answer typed as people type it: with blanks around it, quoted, with a typo put
  // right, or begun in the middle and finished in insert mode at the start.
  void type_answer(const std::string& word) {
    // The head has at least one character but the tail may be empty: "go" splits into "g" and "o",
    // or into "go" and nothing.
    const int split = word.empty() ? 0 : between(1, static_cast<int>(word.size()));
    const std::string head = word.substr(0, static_cast<std::size_t>(split));
    const std::string tail = word.substr(static_cast<std::size_t>(split));
    // For "go" split in the middle, case 4 types "gq", takes back the q and types "o"; the default
    // types "o", goes to the start, switches to insert mode and types "g". Both leave "go".
    switch (word.empty() ? 0 : between(0, 5)) {
      case 0: add_typed(word); break;
      case 1: add_typed("  " + word + " "); break;
      case 2: add_typed("\"" + word + "\""); break;
      case 3:
        add_typed(word);
        add_key(key(pick<std::string>({"Right", "RightSs3", "CtrlBackslash"}), 28));
        break;
      case 4:
        add_typed(head + "q");
        add_key(key(pick<std::string>({"Backspace", "CtrlH"}), 8));
        add_typed(tail);
        break;
      default:
        add_typed(tail);
        add_key(key(pick<std::string>({"Home", "HomeSs3", "Home7"}), 11));
        add_key(key(pick<std::string>({"Ins", "CtrlR"}), 18));
        add_typed(head);
        break;
    }
  }

  std::string refused_answer(const std::string& word) {
    // Each form fails to be exactly one text item: a comma starts a second item, even an empty one
    // as in "go,", and text after a closing quote does not belong to the quoted item.
    switch (between(0, 3)) {
      case 0: return word + ", now";
      case 1: return "a,b";
      case 2: return "\"" + word + "\" x";
      default: return word + ",";
    }
  }

  void answer(bool to_end) {
    const bool at_go_prompt = expected_.stage() == Expectation::Stage::go_prompt;
    const std::string accepted = at_go_prompt ? "go" : "restart";
    erase_line();
    // At the go prompt 45 in 100 answers are accepted, 25 refused and 30 some other word. At the
    // restart prompt the other 55 are all refused forms, because a plain answer such as "no" is
    // what ends the run. Refused forms bypass type_answer, whose quotes could turn "go, now" into
    // a single valid item.
    const int roll = between(0, 99);
    if (to_end) type_answer(pick<std::string>({"exit", "bye", "", "no"}));
    else if (roll < 45) type_answer(accepted);
    else if (roll < 70 || !at_go_prompt) add_typed(refused_answer(accepted));
    else type_answer(pick<std::string>({"no", "Go", "", "go now", random_text(between(1, 6))}));
    add_key(key(pick<std::string>({"Enter", "KeypadEnter"}), 13));
  }

  e2e::TerminalSize random_size() {
    if (chance(0.3)) return extreme_sizes[static_cast<std::size_t>(between(0, static_cast<int>(extreme_sizes.size()) - 1))];
    return {.lines = between(smallest.lines, largest.lines), .columns = between(smallest.columns, largest.columns)};
  }

  // Now and then a storm of them, as a window dragged at its corner sends.
  void resize() {
    // The resizes of a storm follow each other without a wait; settle may add one after the last.
    for (int count = chance(0.1) ? between(3, 12) : 1; count > 0; --count) {
      add(resize_event(random_size()));
    }
  }

  void end() {
    const int roll = between(0, 99);
    if (roll < 45) {
      if (expected_.stage() == Expectation::Stage::go_prompt) {
        // The closing words belong to the restart prompt, so "go" is entered until the model has
        // left the go prompt. The line is erased first, since earlier actions may have left text
        // on it.
        while (expected_.stage() == Expectation::Stage::go_prompt) {
          erase_line();
          add_typed("go");
          add_key(key("Enter", 13));
          add(event_of(Event::Kind::wait));
        }
      }
      answer(true);
      add(event_of(Event::Kind::wait));
    } else if (roll < 75 || on_terminal()) {
      // A break is chosen for 30 in 100 endings with a redirected input and for 55 on a terminal,
      // where the end of input is not used as an ending.
      add_key(key(pick<std::string>({"CtrlC", "CtrlAltC"}), 3));
      add(event_of(Event::Kind::wait));
      // After a break the terminal run waits for a key before it ends, while a redirected input
      // has no such wait. The wait added before this key keeps it from running into the break.
      if (on_terminal()) add_key(pick(std::vector<std::string>{"Enter", "Left", "F1", "CtrlC", "Tab", "EAcute"}));
    } else {
      add(event_of(Event::Kind::end_of_input));
    }
  }

  // Keep settings_ declared ahead of key_names_: members are initialised in declaration order, and
  // key_names() reads settings_ to tell which keyboard is in use.
  RunSettings settings_;
  std::mt19937_64 random_;
  Expectation expected_;
  std::vector<std::string> key_names_;
  std::vector<Event> events_;
  std::size_t counted_ = 0;
};

}  // namespace

RunSettings settings_for_seed(std::uint64_t seed, bool live) {
  // The product wraps modulo 2^64. Mixing the seed keeps these draws apart from those of
  // EventGenerator when both get the same seed: for seed 0 this engine starts from 1, the other
  // from 0.
  std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ULL + 1);
  const auto roll = [&random](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
  RunSettings settings;
  settings.live = live;
  settings.input = roll(99) < 20 ? InputKind::pipe : InputKind::terminal;
  const int size_roll = roll(99);
  // The usual 25 by 80 is also one of the five extreme sizes, so it comes up in about half the
  // runs: 45 in 100 here and a fifth of the next 25.
  if (size_roll < 45) settings.size = {.lines = 25, .columns = 80};
  else if (size_roll < 70) settings.size = extreme_sizes[static_cast<std::size_t>(roll(static_cast<int>(extreme_sizes.size()) - 1))];
  else settings.size = {.lines = smallest.lines + roll(largest.lines - smallest.lines),
                        .columns = smallest.columns + roll(largest.columns - smallest.columns)};
  return settings;
}

// The same settings, count and seed give the same events with the same standard library; the
// distributions' algorithms are left to the implementation, so another library may give different
// ones. Adding or reordering a draw changes what existing seeds produce.
std::vector<Event> generate_events(const RunSettings& settings, std::size_t count, std::uint64_t seed) {
  return EventGenerator(settings, seed).generate(count);
}

}  // namespace zobrilla::soak
