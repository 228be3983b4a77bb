// Standard input and standard output each a terminal, a pipe, a regular file or /dev/null,
// in every combination.  Whatever the arrangement: nothing on standard error, a redirected
// standard output holds the transcript with CR LF line ends and no control sequence, the
// run ends promptly with exit status 0 (at the end of a redirected input, or after the
// closing answer typed at the terminal), and the terminal's attributes are as they were.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "e2e/harness/launched_program.hpp"
#include "support/run_checks.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view opening = "Welcome to the Zobrilla.\r\n\r\nType `go' to begin the generator.\r\n? ";
constexpr std::string_view past_end = "Input past end of file in module ZOBRILLA at address ";

// The first control byte that is not part of a CR LF line end, or npos.
std::size_t stray_control_byte(std::string_view transcript) {
  for (std::size_t at = 0; at < transcript.size(); ++at) {
    const auto byte = static_cast<unsigned char>(transcript[at]);
    if (byte == '\r' && at + 1 < transcript.size() && transcript[at + 1] == '\n') {
      ++at;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) return at;
  }
  return std::string_view::npos;
}

Launch launch_for(Stream input, Stream output) {
  Launch launch;
  launch.input = input;
  launch.output = output;
  // Input that is not typed ends after the first turn's go (nothing at all on /dev/null).
  if (input == Stream::pipe || input == Stream::file) launch.input_bytes = "go\r";
  return launch;
}

class RedirectionMatrix : public ::testing::TestWithParam<std::tuple<Stream, Stream>> {};

TEST_P(RedirectionMatrix, EndsCleanlyWithExitStatusZero) {
  const auto [input, output] = GetParam();
  LaunchedProgram program(launch_for(input, output));
  if (input == Stream::terminal) {
    // Keys typed after the terminal is raw, all at once: none may be lost.
    ASSERT_TRUE(program.wait_until_raw()) << "the terminal never left its line editing";
    program.type("go\rexit\r");
  }
  ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.standard_error(), "");

  if (input == Stream::terminal || output == Stream::terminal) {
    EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start())
        << "the terminal's attributes were not given back";
    EXPECT_EQ(proof::stray_control(program.terminal_bytes()), "");
  }
  if (output == Stream::pipe || output == Stream::file) {
    const std::string transcript = program.standard_output();
    const std::string shown = escaped(transcript);
    EXPECT_EQ(transcript.substr(0, opening.size()), opening) << shown;
    EXPECT_EQ(stray_control_byte(transcript), std::string_view::npos) << shown;
    EXPECT_EQ(proof::wrong_ending(transcript), "") << shown;
    if (input == Stream::terminal) {
      EXPECT_TRUE(transcript.ends_with("\r\n? exit\r\n")) << shown;
    } else {
      EXPECT_NE(transcript.find(past_end), std::string::npos) << shown;
    }
  }
  if (output == Stream::terminal && input != Stream::terminal) {
    EXPECT_NE(program.screen().text().find(past_end), std::string::npos) << program.describe();
  }
}

std::string arrangement_name(const ::testing::TestParamInfo<std::tuple<Stream, Stream>>& info) {
  return std::string("From") + name_of(std::get<0>(info.param)) + "To" + name_of(std::get<1>(info.param));
}

constexpr Stream every_kind[] = {Stream::terminal, Stream::pipe, Stream::file, Stream::null_device};

INSTANTIATE_TEST_SUITE_P(EveryArrangement, RedirectionMatrix,
                         ::testing::Combine(::testing::ValuesIn(every_kind), ::testing::ValuesIn(every_kind)),
                         arrangement_name);

}  // namespace
}  // namespace zobrilla::e2e
