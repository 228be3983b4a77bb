#pragma once
// Checks on what a run of the program wrote, shared by the whole-program fuzz target and
// the end-to-end tests.  Each returns what is wrong, or the empty string when all is well.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zobrilla::proof {

namespace detail {

inline bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

inline bool is_upper_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// "... in module ZOBRILLA at address XXXX:XXXX" with a non-empty message before it.
inline bool is_failure_report(std::string_view line) {
  constexpr std::string_view middle = " in module ZOBRILLA at address ";
  constexpr std::size_t address_length = 9;  // XXXX:XXXX
  if (line.size() < middle.size() + address_length + 1) return false;
  const std::string_view address = line.substr(line.size() - address_length);
  for (std::size_t at = 0; at < address.size(); ++at)
    if (at == 4 ? address[at] != ':' : !is_upper_hex(address[at])) return false;
  const std::size_t middle_at = line.size() - address_length - middle.size();
  return line.substr(middle_at, middle.size()) == middle;
}

// The lines of a transcript, each without its CR LF; the last one may be unfinished.
inline std::string_view line_before(std::string_view transcript, std::size_t end) {
  const std::size_t start = transcript.rfind("\r\n", end == 0 ? 0 : end - 1);
  if (start == std::string_view::npos || start + 2 > end) return transcript.substr(0, end);
  return transcript.substr(start + 2, end - start - 2);
}

}  // namespace detail

// A redirected standard output ends as one of the ends of the program leaves it: after
// the line end of "? <answer>" that follows the restart prompt (the orderly end), with
// "*Break*" right after the question mark and blank, or with the failure report line.
inline std::string wrong_ending(std::string_view transcript) {
  using detail::ends_with;
  if (ends_with(transcript, "*Break*")) {
    const std::string_view last = detail::line_before(transcript, transcript.size());
    if (last.substr(0, 2) == "? ") return {};
    return "\"*Break*\" does not follow the question mark of an answer";
  }
  if (!ends_with(transcript, "\r\n")) return "the transcript ends without a line end";
  const std::size_t last_end = transcript.size() - 2;
  const std::string_view last = detail::line_before(transcript, last_end);
  if (detail::is_failure_report(last)) {
    const std::size_t report_at = last_end - last.size();
    if (report_at >= 2 && transcript.substr(report_at - 2, 2) == "\r\n") return {};
    return "the failure report does not start on a line of its own";
  }
  if (last.substr(0, 2) != "? ") return "the last line is neither an answer, a break nor a failure report";
  // The bells rung while the line was typed stand in the stream before the answer.
  const std::size_t bells = static_cast<std::size_t>(std::count(last.begin(), last.end(), '\a'));
  if (last.size() - bells > 2 + 255) return "the closing answer is longer than 255 characters";
  const std::size_t answer_at = last_end - last.size();
  const std::string_view before = answer_at >= 2 ? detail::line_before(transcript, answer_at - 2) : "";
  if (before == "Type `restart' to restart, `exit' to exit." || before == "Redo from start") return {};
  return "the last answer does not answer the restart prompt";
}

// Bytes that reach a terminal: printable characters (UTF-8 beyond ASCII), CR, LF, BS, BEL
// and the control sequences a display writes (CSI ... final, ESC 7/8/M/D/E).  Anything
// else would act on the terminal as a control code that the program did not mean: a byte
// of the input shown raw.
inline std::string stray_control(std::string_view bytes) {
  auto where = [&](std::size_t at, std::string_view what) {
    return std::string(what) + " at byte " + std::to_string(at);
  };
  constexpr std::string_view csi_finals = "@ABCDEFGHJKLMPSTXZ`abcdefhlmnqrstu";
  constexpr std::string_view esc_finals = "78MDE";
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a') {
      ++at;
    } else if (byte == 0x1B) {
      if (at + 1 >= bytes.size()) return where(at, "an unfinished escape sequence");
      if (esc_finals.find(bytes[at + 1]) != std::string_view::npos) {
        at += 2;
        continue;
      }
      if (bytes[at + 1] != '[') return where(at, "an escape sequence that is no CSI");
      std::size_t end = at + 2;
      while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
      if (end >= bytes.size() || csi_finals.find(bytes[end]) == std::string_view::npos)
        return where(at, "a malformed or unexpected CSI sequence");
      at = end + 1;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      const std::size_t length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      if (at + length > bytes.size()) return where(at, "an unfinished UTF-8 character");
      for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80) return where(at, "a malformed UTF-8 character");
      if (byte == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0) return where(at, "a C1 control code in UTF-8");
      at += length;
    } else {
      return where(at, "a raw control code or stray byte " + std::to_string(byte));
    }
  }
  return {};
}

}  // namespace zobrilla::proof
