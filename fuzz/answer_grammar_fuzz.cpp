// The grammar of a typed answer, against a model of it written from the rules alone:
// blanks, tabs and line feeds before the item are skipped; a double quote there opens a
// quoted item that runs to the next double quote (or the end); otherwise the item runs to
// the first comma (or the end) and loses its trailing blanks.
#include <cstdint>
#include <string>

#include "console/line_input.hpp"
#include "support/property.hpp"

namespace {

using zobrilla::TextItem;
using zobrilla::TextView;
using zobrilla::fuzzing::require;

// The model's own result, holding its text (TextItem may only view the line).
struct ModelItem {
  std::string text;
  TextItem::Follower follower;
};

bool skipped_before_an_item(char c) { return c == ' ' || c == '\t' || c == '\n'; }

TextItem::Follower follower_of(TextView rest) {
  std::size_t at = 0;
  while (at < rest.size() && skipped_before_an_item(rest[at])) ++at;
  if (at == rest.size()) return TextItem::Follower::end_of_line;
  return rest[at] == ',' ? TextItem::Follower::comma : TextItem::Follower::other;
}

ModelItem model_item(TextView line) {
  std::size_t start = 0;
  while (start < line.size() && skipped_before_an_item(line[start])) ++start;
  TextView rest = line.substr(start);
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    const std::size_t closing = rest.find('"');
    if (closing == TextView::npos) return {std::string(rest), TextItem::Follower::end_of_line};
    return {std::string(rest.substr(0, closing)), follower_of(rest.substr(closing + 1))};
  }
  const std::size_t comma = rest.find(',');
  std::string text(rest.substr(0, comma));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return {text, comma == TextView::npos ? TextItem::Follower::end_of_line : TextItem::Follower::comma};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TextView line(reinterpret_cast<const char*>(data), size);
  const TextItem taken = zobrilla::take_text_item(line);
  const ModelItem expected = model_item(line);
  require(taken.text == expected.text, "the item's text follows the grammar", line);
  require(taken.follower == expected.follower, "the character after the item follows the grammar", line);

  // texts_equal is plain equality of length and codes, and symmetric.
  const TextView first = line.substr(0, size / 2);
  const TextView second = line.substr(size / 2);
  require(zobrilla::texts_equal(first, second) == (first == second), "texts_equal is exact equality", line);
  require(zobrilla::texts_equal(second, first) == zobrilla::texts_equal(first, second), "texts_equal is symmetric");
  require(zobrilla::texts_equal(line, line), "a text equals itself");
  return 0;
}
