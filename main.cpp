#include <unistd.h>

#include "console/start_end.hpp"
#include "platform/posix_platform.hpp"
#include "platform/posix_streams.hpp"
#include "platform/signals.hpp"

int main() {
  // Without a heap the platform cannot be built, and the C++ runtime cannot throw to say so.
  if (!zobrilla::heap_available()) {
    zobrilla::signals::ignore_closed_pipe();
    zobrilla::FileDescriptorSink standard_output(STDOUT_FILENO);
    return zobrilla::report_no_heap(standard_output);
  }
  zobrilla::PosixPlatform platform;
  return zobrilla::start_services(platform);
}
