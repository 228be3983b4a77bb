// The console's input events read one at a time through its handle.
#include "platform/windows/console_input.hpp"

namespace zobrilla {

ConsoleInput::Take ConsoleInputHandle::take(INPUT_RECORD& record) {
  DWORD waiting = 0;
  if (::GetNumberOfConsoleInputEvents(input_, &waiting) == 0) return Take::fault;
  if (waiting == 0) return Take::none;
  DWORD got = 0;
  if (::ReadConsoleInputW(input_, &record, 1, &got) == 0) return Take::fault;
  return got == 0 ? Take::none : Take::event;
}

bool ConsoleInputHandle::wait(HANDLE break_event) {
  const HANDLE handles[] = {input_, break_event};
  const DWORD count = break_event != nullptr ? 2 : 1;
  return ::WaitForMultipleObjects(count, handles, FALSE, INFINITE) != WAIT_FAILED;
}

}  // namespace zobrilla
