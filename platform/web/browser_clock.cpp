// The browser's clock: the page's time of day and a pause.
#include "platform/web/browser_clock.hpp"

#include <emscripten.h>

namespace zobrilla {
namespace {

// One Date supplies every field, so the parts belong to the same instant; the largest result,
// 8639999, fits an int.
EM_JS(int, hundredths_since_midnight, (), {
  const now = new Date();
  const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
  return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
});

}  // namespace

TimeOfDay BrowserClock::time_of_day() {
  // Peels off the smallest unit first: 4950789 gives 89 hundredths, 7 seconds, 45 minutes, 13
  // hours.
  int rest = hundredths_since_midnight();
  TimeOfDay time;
  time.hundredths = rest % 100;
  rest /= 100;
  time.seconds = rest % 60;
  rest /= 60;
  time.minutes = rest % 60;
  time.hours = rest / 60;
  return time;
}

std::chrono::milliseconds BrowserClock::steady_time() {
  // The cast drops the fraction of a millisecond.
  return std::chrono::milliseconds{static_cast<long long>(emscripten_get_now())};
}

// The length must not be negative, as the count becomes unsigned.
void BrowserClock::pause(std::chrono::milliseconds length) { emscripten_sleep(static_cast<unsigned>(length.count())); }

}  // namespace zobrilla
