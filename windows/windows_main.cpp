// The Windows edition's entry: the program's own dialogue bound to the console services over
// the Windows platform, as main.cpp binds them over the POSIX one.
#include <windows.h>

#include <memory>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/windows/console_breaks.hpp"
#include "platform/windows/handle_streams.hpp"
#include "platform/windows/windows_platform.hpp"

int main() {
  // Before anything else: a break at the very start is a break, not a death.
  zobrilla::console_breaks::take_in_hand();
  // Without a heap the platform cannot be built, and the C++ runtime cannot throw to say so.
  if (!zobrilla::heap_available()) {
    zobrilla::HandleSink standard_output(::GetStdHandle(STD_OUTPUT_HANDLE));
    return zobrilla::report_no_heap(standard_output);
  }
  const auto platform = std::make_unique<zobrilla::WindowsPlatform>();  // its output buffers are large
  return zobrilla::start_services(*platform, zobrilla::run_dialogue);
}
