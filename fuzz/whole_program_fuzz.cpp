// The whole program in-process on arbitrary input.  The first byte chooses the
// arrangement: which standard streams are the console, the display's size and how the
// input is cut into reads; the rest is what arrives on standard input (or at the
// terminal's keyboard).  Properties: the run ends, with exit status 0; a redirected
// standard output ends as one of the ends of the program leaves it and holds no control
// sequence; nothing that reaches a terminal is a control code the program did not mean.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "console/start_end.hpp"
#include "fakes/fake_streams.hpp"
#include "fuzz/property.hpp"
#include "fuzz/run_checks.hpp"
#include "platform/platform.hpp"
#include "platform/vt_display.hpp"

namespace {

using namespace zobrilla;
using zobrilla::fuzzing::require;
using zobrilla::testing::ByteBufferSink;
using zobrilla::testing::FakeBreakChecking;
using zobrilla::testing::FixedClock;
using zobrilla::testing::ScriptedSource;

constexpr std::array<DisplaySize, 4> display_sizes{{{80, 25}, {40, 25}, {80, 50}, {132, 43}}};
constexpr std::array<std::size_t, 4> read_sizes{64 * 1024, 1, 3, 17};

struct Arrangement {
  ConsoleFlags flags;
  DisplaySize size;
  std::size_t read_size;
  TimeOfDay time;
};

Arrangement arrangement_of(std::uint8_t choice) {
  return {.flags = {.input_is_console = (choice & 1) != 0, .output_is_console = (choice & 2) != 0},
          .size = display_sizes[(choice >> 2) & 3],
          .read_size = read_sizes[(choice >> 4) & 3],
          .time = {.hours = (choice >> 6) * 6, .minutes = 0, .seconds = 0, .hundredths = choice % 100}};
}

// The platform of a real run with the streams and the terminal in memory: a display on
// standard output when that is the console, else on a terminal of its own when standard
// input is the console, else none.
class InMemoryPlatform final : public Platform {
 public:
  InMemoryPlatform(std::string input, const Arrangement& arrangement)
      : arrangement_(arrangement), input_(std::move(input), arrangement.read_size), clock_(arrangement.time) {
    if (arrangement.flags.output_is_console) display_ = std::make_unique<VtDisplay>(standard_output_, arrangement.size);
    else if (arrangement.flags.input_is_console) display_ = std::make_unique<VtDisplay>(terminal_channel_, arrangement.size);
    else display_ = std::make_unique<NoDisplay>();
  }

  bool ready() override { return true; }
  ConsoleFlags console_flags() override { return arrangement_.flags; }
  DisplaySize display_size() override { return arrangement_.size; }
  OutputChannel& standard_output() override { return standard_output_; }
  Display& display() override { return *display_; }
  ByteSource& standard_input() override { return input_; }
  Clock& clock() override { return clock_; }
  BreakChecking& break_checking() override { return breaks_; }

  const std::string& standard_output_bytes() const { return standard_output_sink_.bytes(); }
  const std::string& terminal_bytes() const {
    return arrangement_.flags.output_is_console ? standard_output_sink_.bytes() : terminal_sink_.bytes();
  }

 private:
  Arrangement arrangement_;
  ByteBufferSink standard_output_sink_;
  OutputChannel standard_output_{standard_output_sink_};
  ByteBufferSink terminal_sink_;
  OutputChannel terminal_channel_{terminal_sink_};
  std::unique_ptr<Display> display_;
  ScriptedSource input_;
  FixedClock clock_;
  FakeBreakChecking breaks_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Arrangement arrangement = arrangement_of(data[0]);
  InMemoryPlatform platform(std::string(reinterpret_cast<const char*>(data + 1), size - 1), arrangement);

  require(start_services(platform) == 0, "every run ends with exit status 0");

  if (!arrangement.flags.output_is_console) {
    const std::string& transcript = platform.standard_output_bytes();
    const std::string ending = proof::wrong_ending(transcript);
    require(ending.empty(), "a redirected standard output ends as a run can end", ending);
    require(transcript.find('\x1b') == std::string::npos, "a redirected standard output holds no control sequence");
  }
  if (arrangement.flags.input_is_console || arrangement.flags.output_is_console) {
    const std::string stray = proof::stray_control(platform.terminal_bytes());
    require(stray.empty(), "no byte of the input reaches the terminal as a control code", stray);
  }
  return 0;
}
