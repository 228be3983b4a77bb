// The clock of a Windows system.
#include "platform/windows/windows_clock.hpp"

#include <windows.h>

namespace zobrilla {

TimeOfDay WindowsClock::time_of_day() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // A second above 59, as a leap second would give, is held at 59; 987 milliseconds become 98.
  return {now.wHour, now.wMinute, now.wSecond > 59 ? 59 : now.wSecond, now.wMilliseconds / 10};
}

std::chrono::milliseconds WindowsClock::steady_time() {
  return std::chrono::milliseconds{static_cast<std::chrono::milliseconds::rep>(::GetTickCount64())};
}

// A negative length becomes 0, since -1 cast to the unsigned DWORD would be INFINITE, a sleep
// without end.
void WindowsClock::pause(std::chrono::milliseconds length) {
  ::Sleep(static_cast<DWORD>(length.count() > 0 ? length.count() : 0));
}

}  // namespace zobrilla
