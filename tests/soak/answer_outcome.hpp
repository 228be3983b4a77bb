#pragma once
#include <string>
#include <string_view>

namespace zobrilla::soak {

// What line input makes of a typed line: refused ("Redo from start") unless it holds
// exactly one text item, else that item.
struct AnswerOutcome {
  bool refused = false;
  std::string item;
};

AnswerOutcome outcome_of(std::string_view line);

}  // namespace zobrilla::soak
