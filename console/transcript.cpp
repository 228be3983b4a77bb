// The transcript's fitting of a text into a line already begun.
#include "console/transcript.hpp"

namespace zobrilla {

void Transcript::end_line_begun_for(TextView text) {
  if (starts_new_line(column_, state_.width, text.size())) line_end();
  column_ = 1;
}

}  // namespace zobrilla
