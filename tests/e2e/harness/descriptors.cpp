/*
 * Loops that hide partial transfers and interrupted calls from the harness, and descriptor care in
 * which -1 stands for no descriptor.
 */
#include "e2e/harness/descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zobrilla::e2e {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::size_t read_available(int& fd, std::string& into) {
  std::size_t taken = 0;
  while (fd >= 0) {
    char block[4096];
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got > 0) {
      into.append(block, static_cast<std::size_t>(got));
      taken += static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      break;
    } else {
      // End of input and errors other than EINTR and EAGAIN come here; close_fd sets fd to -1,
      // which also ends the loop.
      close_fd(fd);
    }
  }
  return taken;
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void add_status_flags(int fd, int flags) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | flags); }

// The copy gets number 3 or higher, so it never lands on a standard stream.
int duplicate(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 3); }

}  // namespace zobrilla::e2e
