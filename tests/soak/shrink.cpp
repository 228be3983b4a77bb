/*
 * Cuts a failing event list down while the caller's test still reports a failure. The list is
 * first truncated after its failing event, then runs of events are taken out, then the events left
 * are simplified one by one. Each step builds a whole candidate and hands it to one gate, which
 * counts the trial and replaces the current list only on a failure. That list therefore fails at
 * its last event after each accepted trial, and it is the answer when the budget runs out.
 */
#include "soak/shrink.hpp"

#include <algorithm>

namespace zobrilla::soak {
namespace {

class Shrinker {
 public:
  Shrinker(const StillFails& still_fails, ShrinkBudget budget)
      : still_fails_(still_fails), budget_(budget), deadline_(std::chrono::steady_clock::now() + budget.time) {}

  Shrunk run(std::vector<Event> events, std::size_t failing_event) {
    events_ = truncated(std::move(events), failing_event);
    take_out_runs();
    simplify_each();
    return {events_, trials_};
  }

 private:
  static std::vector<Event> truncated(std::vector<Event> events, std::size_t failing_event) {
    // The failing index counts from 0: a failure at 5 of 10 events keeps 6. An index at or past
    // the last event leaves the list whole.
    if (failing_event + 1 < events.size()) events.resize(failing_event + 1);
    return events;
  }

  // Asked only between trials, so a trial under way can run past the deadline.
  bool spent() const { return trials_ >= budget_.trials || std::chrono::steady_clock::now() >= deadline_; }

  // Keeps `candidate` when it still fails.
  bool try_instead(std::vector<Event> candidate) {
    if (spent()) return false;
    ++trials_;
    const auto failing_event = still_fails_(candidate);
    if (!failing_event) return false;
    events_ = truncated(std::move(candidate), *failing_event);
    return true;
  }

  void take_out_runs() {
    std::size_t parts = 2;
    while (!events_.empty() && !spent()) {
      const std::size_t length = std::max<std::size_t>(1, events_.size() / parts);
      bool smaller = false;
      for (std::size_t first = 0; first < events_.size() && !smaller && !spent(); first += length) {
        std::vector<Event> candidate = events_;
        candidate.erase(candidate.begin() + static_cast<long>(first),
                        candidate.begin() + static_cast<long>(std::min(first + length, candidate.size())));
        smaller = try_instead(std::move(candidate));
      }
      if (smaller) {
        // Fewer parts for the shorter list keep the run length about the same: 8 events in 4 parts
        // lose 2, and 6 in 3 parts are again cut by 2.
        parts = std::max<std::size_t>(parts - 1, 2);
      } else {
        // No single event could be taken out, so finer parts would only repeat the same trials.
        if (length == 1) return;
        parts = std::min(parts * 2, events_.size());
      }
    }
  }

  void simplify_each() {
    for (std::size_t index = 0; index < events_.size() && !spent(); ++index) {
      if (events_[index].cut != Event::joined) {
        std::vector<Event> candidate = events_;
        candidate[index].cut = Event::joined;
        try_instead(std::move(candidate));
      }
      // An accepted candidate may fail earlier and be truncated before this index, hence the
      // bounds test on each pass.
      while (index < events_.size() && events_[index].kind == Event::Kind::typed && events_[index].text.size() > 1 && !spent()) {
        std::vector<Event> candidate = events_;
        std::string& text = candidate[index].text;
        text.resize(text.size() / 2);
        // A cut has to lie inside the text: "abcd"|3 halved to "ab" loses it, while "abcd"|1 keeps
        // it.
        if (candidate[index].cut >= static_cast<int>(text.size())) candidate[index].cut = Event::joined;
        if (!try_instead(std::move(candidate))) break;
      }
    }
  }

  const StillFails& still_fails_;
  ShrinkBudget budget_;
  std::chrono::steady_clock::time_point deadline_;
  std::vector<Event> events_;
  std::size_t trials_ = 0;
};

}  // namespace

Shrunk shrink(std::vector<Event> events, std::size_t failing_event, const StillFails& still_fails, ShrinkBudget budget) {
  return Shrinker(still_fails, budget).run(std::move(events), failing_event);
}

}  // namespace zobrilla::soak
