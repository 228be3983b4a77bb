// A wait until one descriptor can be read or written, with a time limit: by poll, or by
// select where poll takes no terminal (macOS's poll answers POLLNVAL for a terminal and for
// /dev/null, while its select works on them).
#pragma once

namespace zobrilla {

// Waits up to `timeout_ms` (-1: without a limit) until `fd` can be read (`events` POLLIN) or
// written (POLLOUT).  True when it can, and when something is wrong with the descriptor, for
// the next call to report; false when the time is up.
bool wait_for(int fd, short events, int timeout_ms);

}  // namespace zobrilla
