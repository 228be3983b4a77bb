// The console's break keys, taken as pending breaks.
#pragma once

namespace zobrilla::console_breaks {

// Ctrl+C and Ctrl+Break as the console raises them, on a thread of its own, when its
// input is processed (or always, for Ctrl+Break).  They never end the program: each is
// noted as a pending break, which the keys take in their turn.

// The first thing the program does, before anything is set up: from here on a break is a
// pending break, never a death.
void take_in_hand();

// True once for every break the console raised.
bool take_pending_break();
// True while a break waits to be taken.
bool break_pending();

// Set while a break is pending, for a wait to wake up on; null when none could be made.
void* break_event();

}  // namespace zobrilla::console_breaks
