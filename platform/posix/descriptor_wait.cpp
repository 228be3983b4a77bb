// The wait for one descriptor, in the form the system's terminals take.
#include "platform/posix/descriptor_wait.hpp"

#include <poll.h>
#include <sys/select.h>

#include <cerrno>

namespace zobrilla {

#if defined(__APPLE__) || defined(ZOBRILLA_PORTABLE_FORMS)

bool wait_for(int fd, short events, int timeout_ms) {
  if (fd < 0 || fd >= FD_SETSIZE) return true;  // beyond select's reach: the call itself waits
  for (;;) {
    fd_set wanted;
    FD_ZERO(&wanted);
    FD_SET(fd, &wanted);
    fd_set* const readable = (events & POLLIN) != 0 ? &wanted : nullptr;
    fd_set* const writable = (events & POLLIN) != 0 ? nullptr : &wanted;
    timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    const int ready = ::select(fd + 1, readable, writable, nullptr, timeout_ms < 0 ? nullptr : &limit);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // let the next call report what is wrong
  }
}

#else

bool wait_for(int fd, short events, int timeout_ms) {
  pollfd entry{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // let the next call report what is wrong
  }
}

#endif

}  // namespace zobrilla
