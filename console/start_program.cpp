#include "console/start_end.hpp"
#include "dialogue/dialogue_flow.hpp"

namespace zobrilla {

// The one place where the console services meet the program's own dialogue.
int start_services(Platform& platform) { return start_services(platform, run_dialogue); }

}  // namespace zobrilla
