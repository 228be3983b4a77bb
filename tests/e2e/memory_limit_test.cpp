// The program under an address-space limit (RLIMIT_AS), at every limit from the first at
// which it starts at all to the first at which a whole run fits.  Below the first, the
// dynamic loader itself refuses to start it; above the last, the run is an ordinary run.  In
// between, memory runs out somewhere in the start-up: nothing may reach standard error, the
// exit status is 0, and standard output holds either the whole run or a start-up failure
// report.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view one_turn = "go\rexit\r";
constexpr rlim_t page = 4096;  // the address space is counted in pages
constexpr rlim_t smallest_tried = 256 * 1024;
constexpr rlim_t largest_tried = 1024 * 1024 * 1024;

enum class Ending { not_started, start_up_failure, whole_run, wrong };

struct Outcome {
  Ending ending = Ending::wrong;
  std::string shown;  // for a failure message
};

struct Arrangement {
  const char* name;
  Stream input;
  Stream output;
};

// Waits for the terminal to go raw before typing, unless the program has ended before.
void type_when_raw_unless_ended(LaunchedProgram& program) {
  for (auto waited = 0ms; waited < 10s; waited += 5ms) {
    if (program.wait_for_exit(5ms)) return;
    if (!program.terminal_attributes().line_editing()) return program.type(one_turn);
  }
}

Ending ending_of(const std::optional<ExitStatus>& status, const std::string& output, const std::string& error) {
  const bool loader_refused = error.find("error while loading shared libraries") != std::string::npos ||
                              error.find("cannot allocate TLS") != std::string::npos;
  if (status && *status == 127 && loader_refused) return Ending::not_started;
  if (!status || !(*status == 0) || !error.empty()) return Ending::wrong;
  if (output.find("? exit") != std::string::npos) return Ending::whole_run;
  // A line of its own; a terminal's output processing may have made CR CR LF of its line ends.
  for (const std::string_view message : {"Out of memory", "Error during run-time initialization"}) {
    if (output.find("\n" + std::string(message) + "\r") != std::string::npos) return Ending::start_up_failure;
  }
  return Ending::wrong;
}

Outcome run_under(rlim_t limit, const Arrangement& arrangement) {
  Launch launch;
  launch.input = arrangement.input;
  launch.output = arrangement.output;
  if (arrangement.input == Stream::pipe) launch.input_bytes = std::string(one_turn);
  launch.frozen_time = "";  // no library preloaded: the limit is the program's alone
  launch.address_space_limit = limit;
  LaunchedProgram program(launch);
  if (arrangement.input == Stream::terminal) type_when_raw_unless_ended(program);
  const auto status = program.wait_for_exit();
  const std::string output = arrangement.output == Stream::terminal ? program.terminal_bytes() : program.standard_output();
  const std::string& error = program.standard_error();
  return {ending_of(status, output, error),
          "limit " + std::to_string(limit / 1024) + " KiB: " + (status ? status->described() : "still running") +
              "\nstandard output: " + escaped(output) + "\nstandard error: " + escaped(error)};
}

// The smallest limit, in whole pages, from which on the run's ending is one that `reached` accepts.
template <typename Reached>
rlim_t smallest_limit_where(const Arrangement& arrangement, Reached reached) {
  rlim_t low = smallest_tried / page, high = largest_tried / page;
  while (low < high) {
    const rlim_t middle = (low + high) / 2;
    if (reached(run_under(middle * page, arrangement).ending)) high = middle;
    else low = middle + 1;
  }
  return low * page;
}

// The runner's listing names an arrangement, not its bytes.
void PrintTo(const Arrangement& arrangement, std::ostream* out) { *out << arrangement.name; }

class MemoryLimit : public ::testing::TestWithParam<Arrangement> {};

TEST_P(MemoryLimit, NothingOnStandardErrorAndExitStatusZeroWhateverTheLimit) {
#ifdef __SANITIZE_ADDRESS__  // the program is built as this test is
  GTEST_SKIP() << "the sanitizers' shadow memory needs far more address space than any limit tried here";
#endif
  const Arrangement& arrangement = GetParam();
  const rlim_t first_start = smallest_limit_where(arrangement, [](Ending e) { return e != Ending::not_started; });
  const rlim_t first_whole_run = smallest_limit_where(arrangement, [](Ending e) { return e == Ending::whole_run; });
  ASSERT_LT(first_start, first_whole_run);
  int start_up_failures = 0;
  for (rlim_t limit = first_start; limit <= first_whole_run; limit += page) {
    const Outcome outcome = run_under(limit, arrangement);
    EXPECT_TRUE(outcome.ending != Ending::wrong) << outcome.shown;
    if (outcome.ending == Ending::start_up_failure) ++start_up_failures;
  }
  EXPECT_GT(start_up_failures, 0) << "no limit between " << first_start / 1024 << " and " << first_whole_run / 1024
                                  << " KiB starved the start-up";
}

INSTANTIATE_TEST_SUITE_P(StreamArrangements, MemoryLimit,
                         ::testing::Values(Arrangement{"FromPipeToPipe", Stream::pipe, Stream::pipe},
                                           Arrangement{"FromPipeToTerminal", Stream::pipe, Stream::terminal},
                                           Arrangement{"FromTerminalToPipe", Stream::terminal, Stream::pipe}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zobrilla::e2e
