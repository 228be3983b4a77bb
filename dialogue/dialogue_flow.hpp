// The dialogue flow: the program's own exchange with the user, from the banner to the end.
#pragma once
#include "console/console_services.hpp"

namespace zobrilla {

// The program's main routine: the banner, the go prompt, turns of three traits and the
// closing prompt, until an answer other than "restart" ends the program.  Never returns.
[[noreturn]] void run_dialogue(ConsoleServices& services);

}  // namespace zobrilla
