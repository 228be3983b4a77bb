#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zobrilla::fuzzing {

// A property that must hold for every input: when it does not, the input is a finding.
// Aborts so that libFuzzer keeps the input and the corpus replay fails.
inline void require(bool holds, std::string_view property, std::string_view detail = {}) {
  if (holds) return;
  std::fputs("property violated: ", stderr);
  std::fwrite(property.data(), 1, property.size(), stderr);
  std::fputc('\n', stderr);
  std::fwrite(detail.data(), 1, detail.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

}  // namespace zobrilla::fuzzing
