// The POSIX clock: the local time of day and a pause.
#include "platform/posix/posix_clock.hpp"

#include <ctime>
#include <thread>

namespace zobrilla {

TimeOfDay SystemClock::time_of_day() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // A leap second (60) is told as 59; 999,999,999 ns gives 99 hundredths.
  return {local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

std::chrono::milliseconds SystemClock::steady_time() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::pause(std::chrono::milliseconds length) { std::this_thread::sleep_for(length); }

}  // namespace zobrilla
