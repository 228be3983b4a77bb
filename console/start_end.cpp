// The three ends of the run and the failure report line.
#include "console/start_end.hpp"

namespace zobrilla {
namespace {

constexpr TextView code_unit_name = "ZOBRILLA";
constexpr TextView break_report = "*Break*";

}  // namespace

std::array<char, 4> four_hex_digits(std::uint16_t number) {
  constexpr TextView hex_digits = "0123456789ABCDEF";
  std::array<char, 4> digits{};
  for (int place = 3; place >= 0; --place) {
    digits[static_cast<std::size_t>(place)] = hex_digits[number & 0xFU];
    number = static_cast<std::uint16_t>(number >> 4);
  }
  return digits;
}

FailureReport::FailureReport(FailureNumber number, CallingPoint call)
    : number_(number), code_unit_digits_(four_hex_digits(call.code_unit)), position_digits_(four_hex_digits(call.position)) {}

std::array<TextView, FailureReport::piece_count> FailureReport::pieces() const {
  return {failure_message(number_),
          " in ",
          "module ",
          code_unit_name,
          " at address ",
          TextView(code_unit_digits_.data(), code_unit_digits_.size()),
          ":",
          TextView(position_digits_.data(), position_digits_.size())};
}

void ProgramEnds::end_program() { end_with({RunEnded::Pending::none, 0}); }

void ProgramEnds::end_by_break() {
  ending_ = true;  // from here on a failing device cannot start another end
  pending_ = {RunEnded::Pending::break_key, 0};
  screen_.write(break_report);
  end_with(pending_);
}

void ProgramEnds::report_failure(FailureNumber number, CallingPoint call) {
  ending_ = true;
  pending_ = {RunEnded::Pending::failure, number};
  screen_.line_end();  // also when the cursor already stands at the start of a line
  const FailureReport report(number, call);  // the pieces point into it
  for (const TextView piece : report.pieces()) screen_.write(piece);
  screen_.line_end();
  end_with(pending_);
}

void ProgramEnds::device_failed(DeviceFault fault) {
  if (ending_) end_with(pending_);
  report_failure(failure_number_for(fault), last_call());
}

void ProgramEnds::end_with(RunEnded end) {
  ending_ = true;
  pending_ = end;
  throw end;
}

}  // namespace zobrilla
