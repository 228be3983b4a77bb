// The console's control handler, which turns its break events into pending breaks.
#include "platform/windows/console_breaks.hpp"

#include <windows.h>

#include <atomic>

namespace zobrilla::console_breaks {
namespace {

std::atomic<int> pending{0};
// Manual reset: it stays set until the break is taken, however many waits look at it.
HANDLE pending_event = nullptr;

BOOL WINAPI on_control_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // a close or a logoff ends the program
  pending.store(1);
  if (pending_event != nullptr) ::SetEvent(pending_event);
  return TRUE;
}

}  // namespace

void take_in_hand() {
  pending_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(on_control_event, TRUE);
}

bool take_pending_break() {
  if (pending.load(std::memory_order_relaxed) == 0 || pending.exchange(0) == 0) return false;
  if (pending_event != nullptr) ::ResetEvent(pending_event);
  return true;
}

bool break_pending() { return pending.load() != 0; }

void* break_event() { return pending_event; }

}  // namespace zobrilla::console_breaks
