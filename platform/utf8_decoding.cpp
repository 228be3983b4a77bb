// Decoding one UTF-8 character from the start of some bytes.
#include "platform/utf8_decoding.hpp"

namespace zobrilla {
namespace {

// How many bytes a UTF-8 sequence with this lead byte has, and the range its second byte
// must lie in (which excludes overlong forms, surrogates and code points past U+10FFFF).
struct Utf8Lead {
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xbf;
};

Utf8Lead utf8_lead(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return {2};
  if (lead == 0xe0) return {3, 0xa0, 0xbf};
  if (lead == 0xed) return {3, 0x80, 0x9f};
  if (lead >= 0xe1 && lead <= 0xef) return {3};
  if (lead == 0xf0) return {4, 0x90, 0xbf};
  if (lead >= 0xf1 && lead <= 0xf3) return {4};
  if (lead == 0xf4) return {4, 0x80, 0x8f};
  return {};
}

DecodedPress malformed(std::size_t length) { return {DecodedPress::Status::press, malformed_press(), length}; }

}  // namespace

DecodedPress decode_utf8_character(std::span<const unsigned char> bytes, bool more_may_follow) {
  const Utf8Lead lead = utf8_lead(bytes[0]);
  if (lead.length == 0) return malformed(1);
  char32_t code_point = bytes[0] & (0x7f >> lead.length);
  for (std::size_t at = 1; at < lead.length; ++at) {
    if (at == bytes.size()) return more_may_follow ? DecodedPress{DecodedPress::Status::need_more, {}, 0} : malformed(at);
    const unsigned char low = at == 1 ? lead.second_low : 0x80;
    const unsigned char high = at == 1 ? lead.second_high : 0xbf;
    if (bytes[at] < low || bytes[at] > high) return malformed(at);
    code_point = (code_point << 6) | (bytes[at] & 0x3f);
  }
  return {DecodedPress::Status::press, character_press(code_point), lead.length};
}

}  // namespace zobrilla
