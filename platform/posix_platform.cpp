#include "platform/posix_platform.hpp"

#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/vt_display.hpp"

namespace zobrilla {
namespace {

ConsoleFlags examine_streams() {
  return {.input_is_console = ::isatty(STDIN_FILENO) == 1, .output_is_console = ::isatty(STDOUT_FILENO) == 1};
}

DisplaySize terminal_size(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace

PosixPlatform::PosixPlatform()
    : flags_(examine_streams()),
      output_sink_(STDOUT_FILENO),
      standard_output_(output_sink_),
      standard_input_(STDIN_FILENO),
      terminal_mode_(flags_.input_is_console ? STDIN_FILENO : -1) {
  // A closed pipe on standard output is a refused write, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  if (flags_.output_is_console) {
    size_ = terminal_size(STDOUT_FILENO);
    display_ = std::make_unique<VtDisplay>(standard_output_, size_);
  } else {
    display_ = std::make_unique<NoDisplay>();
  }
}

}  // namespace zobrilla
