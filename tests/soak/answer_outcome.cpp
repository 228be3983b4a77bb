/*
 * Scans a typed line once to tell whether it holds a single item, quoted or bare, and which, so
 * that Expectation can work out the dialogue's next step.
 */
#include "soak/answer_outcome.hpp"

namespace zobrilla::soak {
namespace {

bool is_gap(char character) { return character == ' ' || character == '\t' || character == '\n'; }

std::size_t skip_gaps(std::string_view line, std::size_t at) {
  while (at < line.size() && is_gap(line[at])) ++at;
  return at;
}

}  // namespace

AnswerOutcome outcome_of(std::string_view line) {
  std::size_t at = skip_gaps(line, 0);
  if (at < line.size() && line[at] == '"') {
    const std::size_t closing = line.find('"', at + 1);
    // A quote left open takes the rest of the line, trailing blanks included, and is not refused.
    if (closing == std::string_view::npos) return {false, std::string(line.substr(at + 1))};
    const std::string item(line.substr(at + 1, closing - at - 1));
    // Only gaps may follow the closing quote: "go" with a blank after it gives go, "go" x is
    // refused.
    return {skip_gaps(line, closing + 1) != line.size(), item};
  }
  const std::size_t comma = line.find(',', at);
  // A comma refuses the line, but the item before it is still returned.
  std::string item(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return {comma != std::string_view::npos, item};
}

}  // namespace zobrilla::soak
