// The soak: seeded random event lists run against the real program, every failure shrunk
// to a short list and printed as a command line that runs it again.
//
//   soak [--seed N] [--seed-step K] [--seeds COUNT | --seconds S] [--events N] [--live | --no-live] [--print]
//        [--input terminal|pipe] [--size WxH]
//   soak --input terminal|pipe --size WxH --replay 'EVENTS' [--live | --no-live] [--bytes-to FILE]
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "soak/event_generator.hpp"
#include "soak/shrink.hpp"
#include "soak/soak_events.hpp"
#include "soak/soak_run.hpp"

namespace zobrilla::soak {
namespace {

// What the command line asks for. The optional members keep "not given" apart from a value, since
// a seed or a default fills the gap differently in a seeded run and in a replay.
struct Options {
  std::string program_name;
  std::uint64_t seed = 1;
  std::uint64_t seed_step = 1;
  std::optional<std::uint64_t> seeds;
  // Zero or less means no time limit.
  double seconds = 0;
  std::size_t events = 200;
  bool live = ZOBRILLA_SOAK_LIVE;
  bool print_events = false;
  std::optional<std::string> replay;
  std::optional<std::string> bytes_file;  // where a failing replay leaves what the terminal got
  // Given: every run starts so, else each seed chooses.
  std::optional<InputKind> input;
  std::optional<e2e::TerminalSize> size;
  ShrinkBudget budget;
};

// Sums over the seeded runs for the closing line. Reruns and shrinking trials are not added, so
// one failing seed counts as one failure.
struct Totals {
  std::uint64_t events = 0;
  std::uint64_t waits = 0;
  std::uint64_t seeds = 0;
  std::uint64_t failures = 0;
};

const char* name_of(InputKind input) { return input == InputKind::pipe ? "pipe" : "terminal"; }

// Wraps the text in single quotes for a POSIX shell, because an event list holds double quotes,
// bars and blanks. A single quote inside closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char character : text) quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
  return quoted + "'";
}

// Written out in both cases, so that a rerun does not depend on the default the program was built
// with.
std::string live_flag(bool live) { return live ? " --live" : " --no-live"; }

// Takes input and size from the settings of the run, not from the options: a replay has no seed to
// derive them from.
std::string replay_command(const Options& options, const RunSettings& settings, const std::vector<Event>& events) {
  return options.program_name + " --input " + name_of(settings.input) + " --size " + to_text(settings.size) +
         live_flag(settings.live) + " --replay " + shell_quoted(to_text(events));
}

// Names input and size only when they were given; otherwise the same seed chooses them again. The
// event count is part of the command because the generator takes it as well as the seed.
std::string seed_command(const Options& options, std::uint64_t seed) {
  std::string command = options.program_name + " --seed " + std::to_string(seed) + " --events " +
                        std::to_string(options.events) + live_flag(options.live);
  if (options.input) command += std::string(" --input ") + name_of(*options.input);
  if (options.size) command += " --size " + to_text(*options.size);
  return command;
}

void print_finding(const RunResult& result) {
  std::cout << result.finding->check << ": " << result.finding->detail << "\n";
}

// Runs the failing list again (a failure that does not come back depends on timing), then
// shrinks it and prints the line that runs the shortest one.
void follow_up(const Options& options, const RunSettings& settings, const std::vector<Event>& events,
               const RunResult& first) {
  const std::string check = first.finding->check;
  const RunResult again = run_events(settings, events);
  // Only the name of the check has to agree; the detail may differ from run to run.
  if (!again.finding || again.finding->check != check) {
    std::cout << "soak: it did not fail that way again: a fault that hangs on timing, or a flaw of the soak\n";
    std::cout << "soak: rerun: " << replay_command(options, settings, events) << "\n" << std::flush;
    return;
  }
  // Starts as the second run's result, so there is a failure to print even if no shorter list
  // fails.
  RunResult last_failure = again;
  const StillFails still_fails = [&](const std::vector<Event>& candidate) -> std::optional<std::size_t> {
    RunResult result = run_events(settings, candidate);
    // A candidate that fails another check counts as not failing, which keeps the shrinking on the
    // fault it started with.
    if (!result.finding || result.finding->check != check) return std::nullopt;
    // The shrinker keeps each candidate reported as failing, so the last result stored here
    // belongs to the list it returns.
    last_failure = std::move(result);
    return last_failure.failing_event;
  };
  const Shrunk shrunk = shrink(events, again.failing_event, still_fails, options.budget);
  std::cout << "soak: shrunk to " << shrunk.events.size() << " of " << events.size() << " events in " << shrunk.trials
            << " runs; the shortest fails with ";
  print_finding(last_failure);
  std::cout << last_failure.described;
  std::cout << "soak: rerun: " << replay_command(options, settings, shrunk.events) << "\n" << std::flush;
}

// The rerun line is only as good as the text form of the list.
bool survives_its_text_form(const std::vector<Event>& events) {
  // Writes the list, reads it back and compares event by event, cuts and sizes included.
  std::string error;
  const auto parsed = parse_events(to_text(events), error);
  return parsed && *parsed == events;
}

// Runs one seed from settings to report. The seed decides both the settings and the events, so the
// printed seed command can build the same list again.
void run_seed(const Options& options, std::uint64_t seed, Totals& totals) {
  RunSettings settings = settings_for_seed(seed, options.live);
  // The given values replace the seed's before the events are generated, because the generator is
  // handed these settings.
  settings.input = options.input.value_or(settings.input);
  settings.size = options.size.value_or(settings.size);
  const std::vector<Event> events = generate_events(settings, options.events, seed);
  // Checked before the run, since a failure could not be replayed from its printed line. It counts
  // as a failure but not as a seed run.
  if (!survives_its_text_form(events)) {
    ++totals.failures;
    std::cout << "soak: seed " << seed << ": the event list does not survive its text form: " << to_text(events) << "\n";
    return;
  }
  if (options.print_events) std::cout << "soak: seed " << seed << ": " << replay_command(options, settings, events) << "\n";
  const RunResult result = run_events(settings, events);
  totals.events += result.events;
  totals.waits += result.waits;
  ++totals.seeds;
  if (!result.finding) return;
  ++totals.failures;
  std::cout << "soak: seed " << seed << " (" << name_of(settings.input) << ", " << to_text(settings.size)
            << ") failed at event " << result.failing_event << " of " << events.size() << ": ";
  print_finding(result);
  std::cout << result.described;
  // Flushed before the follow-up, which may take many runs, so the finding is already out if the
  // soak is interrupted.
  std::cout << "soak: the seed again: " << seed_command(options, seed) << "\n" << std::flush;
  follow_up(options, settings, events, result);
}

int run_seeds(const Options& options) {
  Totals totals;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // A given count holds; a time limit alone leaves the count practically open; with neither, one
  // seed runs. With both, whichever is reached first ends the loop.
  const std::uint64_t seeds = options.seeds.value_or(options.seconds > 0 ? UINT64_MAX : 1);
  // The clock is read between seeds, so a seed under way, with its shrinking, is finished even
  // past the limit.
  for (std::uint64_t count = 0; count < seeds && (options.seconds <= 0 || elapsed() < options.seconds); ++count) {
    // Start 1 and step 3 give 1, 4, 7 and so on; processes started at 1, 2 and 3 with that step
    // share the seeds without overlap.
    run_seed(options, options.seed + count * options.seed_step, totals);
  }
  const double seconds = elapsed();
  std::cout << "soak: " << totals.events << " events, " << totals.waits << " waits, " << totals.seeds << " seeds, "
            << totals.failures << " failures in " << static_cast<long>(seconds) << " s: "
            << static_cast<long>(static_cast<double>(totals.events) / std::max(seconds, 1e-3)) << " events per second"
            << (options.live ? "" : " (without the live terminal's events and repaints)") << "\n";
  // The exit status is 0 for no failure and 1 for some; 2 is kept for a command line that can't be
  // used.
  return totals.failures == 0 ? 0 : 1;
}

// Runs one given list once, with no shrinking, and uses the same exit statuses as the seeded runs.
int replay(const Options& options) {
  std::string error;
  const auto events = parse_events(*options.replay, error);
  if (!events) {
    std::cerr << "soak: " << error << "\n";
    return 2;
  }
  RunSettings settings;
  // A replay without an input kind is typed at a terminal, and one without a size keeps the
  // default of the settings.
  settings.input = options.input.value_or(InputKind::terminal);
  settings.size = options.size.value_or(settings.size);
  settings.live = options.live;
  // Has to come before the run, which uses the looked-up keys of each key event without testing
  // that there are any.
  if (const auto invalid = invalid_event(settings, *events)) {
    std::cerr << "soak: " << *invalid << "\n";
    return 2;
  }
  const RunResult result = run_events(settings, *events);
  std::cout << "soak: " << result.events << " events, " << result.waits << " waits: ";
  if (!result.finding) {
    std::cout << "no failure\n";
    return 0;
  }
  std::cout << "failed at event " << result.failing_event << ": ";
  print_finding(result);
  std::cout << result.described;
  // Written only after a failure, and in binary mode so that the terminal's bytes are stored
  // unchanged. The temporary stream closes the file at the end of the statement.
  if (options.bytes_file) std::ofstream(*options.bytes_file, std::ios::binary) << result.terminal_bytes;
  return 1;
}

// Reads options from left to right, a later one overriding an earlier one. Gives nothing for an
// unknown name, a missing value or a bad input kind or size; a number that can't be converted
// throws instead.
std::optional<Options> parse_options(int count, char** arguments) {
  Options options;
  options.program_name = arguments[0];
  for (int at = 1; at < count; ++at) {
    const std::string_view name = arguments[at];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (at + 1 >= count) return std::nullopt;
      // Moves the loop's own index, so the value is not read as the next option.
      return std::string_view(arguments[++at]);
    };
    if (name == "--live") { options.live = true; continue; }
    if (name == "--no-live") { options.live = false; continue; }
    if (name == "--print") { options.print_events = true; continue; }
    // The flags without a value have been dealt with above, so whatever gets here needs one, and a
    // name at the very end is refused.
    const auto given = value();
    if (!given) return std::nullopt;
    const std::string text(*given);
    if (name == "--seed") options.seed = std::stoull(text);
    else if (name == "--seed-step") options.seed_step = std::stoull(text);
    else if (name == "--seeds") options.seeds = std::stoull(text);
    else if (name == "--seconds") options.seconds = std::stod(text);
    else if (name == "--events") options.events = std::stoul(text);
    else if (name == "--shrink-runs") options.budget.trials = std::stoul(text);
    else if (name == "--shrink-seconds") options.budget.time = std::chrono::seconds(std::stol(text));
    else if (name == "--replay") options.replay = text;
    else if (name == "--bytes-to") options.bytes_file = text;
    else if (name == "--input" && (text == "terminal" || text == "pipe")) {
      options.input = text == "pipe" ? InputKind::pipe : InputKind::terminal;
    } else if (name == "--size" && parse_size(text)) {
      // The condition has already parsed the size, so this has a value; a malformed size falls
      // through to the refusal below.
      options.size = *parse_size(text);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace
}  // namespace zobrilla::soak

int main(int count, char** arguments) {
  using namespace zobrilla::soak;
  std::optional<Options> options;
  // The number conversions throw on text that is no number or is out of range; both end in the
  // usage message, like a refused option.
  try {
    options = parse_options(count, arguments);
  } catch (const std::exception&) {
    options.reset();
  }
  if (!options) {
    std::cerr << "usage: soak [--seed N] [--seed-step K] [--seeds COUNT | --seconds S] [--events N] [--live | --no-live]\n"
                 "            [--shrink-runs N] [--shrink-seconds S] [--print] [--input terminal|pipe] [--size WxH]\n"
                 "       soak --input terminal|pipe --size WxH --replay 'EVENTS' [--live | --no-live] [--bytes-to FILE]\n";
    return 2;
  }
  // A replay list takes precedence: the seed, count and time options are then ignored.
  return options->replay ? replay(*options) : run_seeds(*options);
}
