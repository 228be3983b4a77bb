// The whole program in-process on arbitrary input.  The first byte chooses the
// arrangement: which standard streams are the console, the display's size and how the
// input is cut into reads; the rest is what arrives on standard input (or at the
// terminal's keyboard).  Properties: the run ends, with exit status 0; a redirected
// standard output ends as one of the ends of the program leaves it and holds no control
// sequence; nothing that reaches a terminal is a control code the program did not mean;
// with both streams redirected, the run is the one a key-by-key line editor makes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/platform.hpp"
#include "platform/vt_display.hpp"
#include "support/fake_platform.hpp"
#include "support/fake_streams.hpp"
#include "support/property.hpp"
#include "support/run_checks.hpp"

namespace {

using namespace zobrilla;
using zobrilla::fuzzing::require;
using zobrilla::testing::ByteBufferSink;
using zobrilla::testing::FakePlatform;
using zobrilla::testing::ScriptedSource;

constexpr std::array<DisplaySize, 4> display_sizes{{{80, 25}, {40, 25}, {80, 50}, {132, 43}}};
constexpr std::array<std::size_t, 4> read_sizes{64 * 1024, 1, 3, 17};

struct RunSetting {
  ConsoleFlags flags;
  DisplaySize size;
  std::size_t read_size;
  TimeOfDay time;
};

RunSetting arrangement_of(std::uint8_t choice) {
  return {.flags = {.input_is_console = (choice & 1) != 0, .output_is_console = (choice & 2) != 0},
          .size = display_sizes[(choice >> 2) & 3],
          .read_size = read_sizes[(choice >> 4) & 3],
          .time = {.hours = (choice >> 6) * 6, .minutes = 0, .seconds = 0, .hundredths = choice % 100}};
}

// The in-memory platform of a real run: a display on standard output when that is the
// console, else on a terminal of its own when standard input is the console, else none;
// standard input read in the arrangement's pieces.
struct RunInMemory {
  RunInMemory(std::string bytes, const RunSetting& arrangement)
      : arrangement(arrangement),
        platform("", arrangement.flags, arrangement.time, arrangement.size),
        input(std::move(bytes), arrangement.read_size) {
    if (arrangement.flags.output_is_console) {
      display = std::make_unique<VtDisplay>(platform.standard_output(), arrangement.size);
    } else if (arrangement.flags.input_is_console) {
      display = std::make_unique<VtDisplay>(terminal_channel, arrangement.size);
    } else {
      display = std::make_unique<NoDisplay>();
    }
    platform.use_display(*display);
    platform.use_input(input);
  }

  const std::string& terminal_bytes() {
    return arrangement.flags.output_is_console ? platform.output() : terminal_sink.bytes();
  }

  RunSetting arrangement;
  FakePlatform platform;
  ScriptedSource input;
  ByteBufferSink terminal_sink;
  OutputChannel terminal_channel{terminal_sink};
  std::unique_ptr<Display> display;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RunSetting arrangement = arrangement_of(data[0]);
  RunInMemory run(std::string(reinterpret_cast<const char*>(data + 1), size - 1), arrangement);

  require(start_services(run.platform, run_dialogue) == 0, "every run ends with exit status 0");

  if (!arrangement.flags.output_is_console) {
    const std::string& transcript = run.platform.output();
    const std::string ending = proof::wrong_ending(transcript);
    require(ending.empty(), "a redirected standard output ends as a run can end", ending);
    require(transcript.find('\x1b') == std::string::npos, "a redirected standard output holds no control sequence");
  }
  if (!arrangement.flags.input_is_console && !arrangement.flags.output_is_console) {
    // The batch path against the line editor that goes key by key, as it does where a
    // display shows the echo: the same transcript, and the input left at the same place.
    RunInMemory key_by_key(std::string(reinterpret_cast<const char*>(data + 1), size - 1), arrangement);
    key_by_key.platform.use_display(key_by_key.platform.screen);
    start_services(key_by_key.platform, run_dialogue);
    require(run.platform.output() == key_by_key.platform.output(), "the batch path writes what the key-by-key editor writes");
    require(run.input.offset_after_unread() == key_by_key.input.offset_after_unread(),
            "the batch path leaves the input where the key-by-key editor leaves it");
  }
  if (arrangement.flags.input_is_console || arrangement.flags.output_is_console) {
    const std::string stray = proof::stray_control(run.terminal_bytes());
    require(stray.empty(), "no byte of the input reaches the terminal as a control code", stray);
  }
  return 0;
}
