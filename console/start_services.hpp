// start_services, the program's entry into the console services.
#pragma once
#include <functional>

#include "console/console_services.hpp"
#include "console/text_memory.hpp"
#include "platform/byte_streams.hpp"
#include "platform/platform.hpp"

namespace zobrilla {

// The dialogue that a run runs over the console services.  It ends the run through one of
// the ends; one that returns has ended it as end_program does.
using Dialogue = std::function<void(ConsoleServices&)>;

// The program's entry: sets up the console services, runs the dialogue once and does the
// end-of-run work.  Returns the exit status, which is 0 after every end.  The start-up's
// memory check asks `memory`.
int start_services(Platform& platform, const Dialogue& dialogue, TextMemory& memory = heap_memory());

// Whether the heap can give any memory at all, asked before anything is built.  The start-up
// learns of a lack of memory from std::bad_alloc, and the C++ runtime throws that from a
// reserve it takes before main; under an address-space limit that leaves no room for a heap,
// it has no reserve either, and the throw would end in std::terminate.
bool heap_available();
// The start-up failure form of a run without a heap: CR LF, the message, CR LF, straight into
// standard output.  Returns the exit status.
int report_no_heap(ByteSink& standard_output);

}  // namespace zobrilla
