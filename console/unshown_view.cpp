#include "console/unshown_view.hpp"

#include "console/key_table.hpp"

namespace zobrilla {

namespace {

Key key_at(TextView bytes, std::size_t at) { return key_for_code(static_cast<std::uint8_t>(bytes[at])); }

}  // namespace

std::optional<WholeLine> whole_line_at_start(TextView bytes) {
  std::size_t first = 0;
  while (first < bytes.size() && key_at(bytes, first).name == KeyName::line_feed) ++first;
  const TextView rest = bytes.substr(first, longest_typed_line + 1);
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const Key key = key_at(rest, at);
    if (key.name == KeyName::enter) return WholeLine{first + at + 1, rest.substr(0, at)};
    // A character whose code the text would not hold as it stands (the 0 byte) goes key by key.
    if (key != character_key(static_cast<std::uint8_t>(rest[at]))) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TextView> UnshownView::take_whole_line() {
  if (read_ahead_ == nullptr) return std::nullopt;
  const auto whole = whole_line_at_start(read_ahead_->bytes_waiting());
  if (!whole) return std::nullopt;
  read_ahead_->take_bytes(whole->keys);
  return whole->text;
}

}  // namespace zobrilla
