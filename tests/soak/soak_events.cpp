/*
 * Turns event lists into one line of text and back, so that a list can travel as a command-line
 * argument. Reading splits the line into words at blanks outside quotes, takes a cut off the end
 * of a key's word, and builds one event from what is left. Writing mirrors this, and the two have
 * to change together, since a list is expected to read back equal. Reading stops at the first bad
 * word.
 */
#include "soak/soak_events.hpp"

#include <algorithm>
#include <charconv>

namespace zobrilla::soak {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char character : text) {
    // The quote and the backslash are the two characters that would end or garble a quoted text,
    // so both get a backslash, which unquoting drops again.
    if (character == '"' || character == '\\') out += '\\';
    out += character;
  }
  return out + '"';
}

std::optional<int> number_of(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a", an empty text, a negative number and one too large for
  // an int all give nothing.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The next word: a quoted text may hold blanks.  Empty at the end.
std::string_view next_word(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::size_t at = 0;
  bool in_quotes = false;
  for (; at < rest.size() && (in_quotes || rest[at] != ' '); ++at) {
    // Steps over the escaped character, so that \" does not close the quotes. After a backslash at
    // the very end this passes the end of the text, which the clamp below brings back.
    if (in_quotes && rest[at] == '\\') ++at;
    else if (rest[at] == '"') in_quotes = !in_quotes;
  }
  at = std::min(at, rest.size());
  const std::string_view word = rest.substr(0, at);
  rest.remove_prefix(at);
  return word;
}

// A key's cut after its last '|' (outside quotes: a quoted text ends before it).
bool take_cut(std::string_view& word, int& cut) {
  const std::size_t bar = word.rfind('|');
  // In "a|b" the last bar stands before the closing quote and belongs to the text, so there is no
  // cut; in "a|b"|1 the last bar comes after it and counts.
  if (bar == std::string_view::npos || (word.front() == '"' && bar < word.rfind('"'))) return true;
  const std::string_view number = word.substr(bar + 1);
  word = word.substr(0, bar);
  if (number.empty()) {
    cut = Event::cut_after;
    return true;
  }
  const auto value = number_of(number);
  // Zero is refused because it is the value of cut_after, whose written form is the bare bar.
  if (!value || *value == 0) return false;
  cut = *value;
  return true;
}

std::optional<std::string> unquoted(std::string_view word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t at = 1; at + 1 < word.size(); ++at) {
    if (word[at] == '\\') ++at;
    text += word[at];
  }
  return text;
}

std::optional<Event> parse_event(std::string_view word) {
  if (word == ".") return event_of(Event::Kind::wait);
  if (word == "winch") return event_of(Event::Kind::repaint_signal);
  if (word == "stop") return event_of(Event::Kind::stop);
  if (word == "eof") return event_of(Event::Kind::end_of_input);
  if (word.starts_with("resize:")) {
    const auto size = parse_size(word.substr(7));
    if (!size) return std::nullopt;
    return resize_event(*size);
  }
  Event key;
  // A word that is only a cut, such as a lone bar, leaves nothing to press and is refused.
  if (!take_cut(word, key.cut) || word.empty()) return std::nullopt;
  if (word.front() == '"') {
    const auto text = unquoted(word);
    if (!text || text->empty()) return std::nullopt;
    key.kind = Event::Kind::typed;
    key.text = *text;
  } else {
    // Any other word passes as a key name here; whether such a key exists is checked by
    // invalid_event, which knows the input kind.
    key.kind = Event::Kind::key;
    key.text = word;
  }
  return key;
}

}  // namespace

std::string to_text(e2e::TerminalSize size) { return std::to_string(size.columns) + "x" + std::to_string(size.lines); }

std::optional<e2e::TerminalSize> parse_size(std::string_view text) {
  const std::size_t by = text.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  const auto columns = number_of(text.substr(0, by));
  const auto lines = number_of(text.substr(by + 1));
  if (!columns || !lines || *columns == 0 || *lines == 0) return std::nullopt;
  // The text puts columns first, so 20x5 is 20 columns by 5 lines, the reverse of the member
  // order.
  return e2e::TerminalSize{.lines = *lines, .columns = *columns};
}

std::string to_text(const Event& event) {
  switch (event.kind) {
    case Event::Kind::wait: return ".";
    case Event::Kind::repaint_signal: return "winch";
    case Event::Kind::stop: return "stop";
    case Event::Kind::end_of_input: return "eof";
    case Event::Kind::resize: return "resize:" + to_text(event.size);
    case Event::Kind::typed:
    case Event::Kind::key: break;
  }
  std::string text = event.kind == Event::Kind::typed ? quoted(event.text) : event.text;
  // The joined value, -1, meets neither test and adds nothing, which reads back as the default
  // cut.
  if (event.cut == Event::cut_after) text += "|";
  if (event.cut > 0) text += "|" + std::to_string(event.cut);
  return text;
}

std::string to_text(const std::vector<Event>& events) {
  std::string text;
  for (const Event& event : events) text += (text.empty() ? "" : " ") + to_text(event);
  return text;
}

std::optional<std::vector<Event>> parse_events(std::string_view text, std::string& error) {
  std::vector<Event> events;
  // An empty word marks the end, so an empty or blank text gives an empty list and not an error.
  for (std::string_view word = next_word(text); !word.empty(); word = next_word(text)) {
    const auto event = parse_event(word);
    if (!event) {
      error = "not an event: " + std::string(word);
      return std::nullopt;
    }
    events.push_back(*event);
  }
  return events;
}

}  // namespace zobrilla::soak
