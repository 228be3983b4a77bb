// The program's entry point: the dialogue run over the console services on the POSIX platform.
#include <unistd.h>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/posix/posix_platform.hpp"
#include "platform/posix/posix_streams.hpp"
#include "platform/posix/signals.hpp"

// The one place where the program's own dialogue meets the console services and the
// platform they run on.
int main() {
  // Before anything else: a break at the very start is a break, not a death.
  zobrilla::signals::take_in_hand();
  // Without a heap the platform cannot be built, and the C++ runtime cannot throw to say so.
  if (!zobrilla::heap_available()) {
    zobrilla::FileDescriptorSink standard_output(STDOUT_FILENO);
    return zobrilla::report_no_heap(standard_output);
  }
  zobrilla::PosixPlatform platform;
  return zobrilla::start_services(platform, zobrilla::run_dialogue);
}
