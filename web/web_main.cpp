#include <emscripten.h>

#include <memory>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/web/web_platform.hpp"

// One run of the program, from the first screen to its end; the page calls it again for a
// new run.  Its result is the exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int zobrilla_run() {
  const auto platform = std::make_unique<zobrilla::WebPlatform>();  // its output buffer is large
  return zobrilla::start_services(*platform, zobrilla::run_dialogue);
}
