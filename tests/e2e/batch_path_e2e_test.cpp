// The real binary with both standard streams redirected, against the same run in memory
// whose line editor goes key by key (its display shows the echo): random key streams read
// from a file, through a pipe at once, and through a pipe in small pieces, one read each.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "e2e/harness/launched_program.hpp"
#include "support/fake_platform.hpp"
#include "support/random_key_streams.hpp"

namespace zobrilla::e2e {
namespace {

struct RunSeen {
  std::string transcript;
  std::size_t offset = 0;  // where the input was left after the run
};

// The launch's frozen time of day is noon.
RunSeen key_by_key_in_memory(const std::string& input) {
  testing::FakePlatform platform(input, testing::both_redirected, {12, 0, 0, 0});
  start_services(platform, run_dialogue);
  return {platform.output(), platform.input().offset_after_unread()};
}

enum class Feeding { from_a_file, through_a_pipe_at_once, through_a_pipe_in_small_pieces };
constexpr const char* feeding_names[] = {"FromAFile", "ThroughAPipeAtOnce", "ThroughAPipeInSmallPieces"};
void PrintTo(Feeding feeding, std::ostream* out) { *out << feeding_names[static_cast<int>(feeding)]; }

class BatchPath : public ::testing::TestWithParam<Feeding> {};

TEST_P(BatchPath, WritesWhatTheKeyByKeyEditorWritesInMemory) {
  const Feeding feeding = GetParam();
  testing::RandomKeyStreams streams(25);
  for (int stream_number = 0; stream_number < 8; ++stream_number) {
    const std::string input = streams.next_stream();
    const RunSeen expected = key_by_key_in_memory(input);
    Launch launch{.input = feeding == Feeding::from_a_file ? Stream::file : Stream::pipe,
                  .output = feeding == Feeding::from_a_file ? Stream::file : Stream::pipe};
    if (feeding == Feeding::through_a_pipe_in_small_pieces) {
      launch.keep_input_open = true;
    } else {
      launch.input_bytes = input;
    }
    LaunchedProgram program(launch);
    if (feeding == Feeding::through_a_pipe_in_small_pieces) {
      std::size_t fed = 0;
      for (const std::size_t size : streams.chunk_sizes(input.size(), 16)) {
        ASSERT_TRUE(program.wait_until_idle()) << program.describe();  // so that every piece is a read of its own
        program.feed(std::string_view(input).substr(fed, size));
        fed += size;
      }
      ASSERT_TRUE(program.wait_until_idle()) << program.describe();
      program.close_input_pipe();
    }
    ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
    const std::string shown = "stream " + std::to_string(stream_number) + ": " + escaped(input);
    EXPECT_EQ(escaped(program.standard_output()), escaped(expected.transcript)) << shown;
    EXPECT_EQ(program.standard_error(), "") << shown;
    if (feeding == Feeding::from_a_file) {
      EXPECT_EQ(program.input_offset(), static_cast<long>(expected.offset)) << shown;
    }
  }
}

std::string feeding_name(const ::testing::TestParamInfo<Feeding>& info) { return feeding_names[static_cast<int>(info.param)]; }

INSTANTIATE_TEST_SUITE_P(RandomKeyStreams, BatchPath,
                         ::testing::Values(Feeding::from_a_file, Feeding::through_a_pipe_at_once,
                                           Feeding::through_a_pipe_in_small_pieces),
                         feeding_name);

}  // namespace
}  // namespace zobrilla::e2e
