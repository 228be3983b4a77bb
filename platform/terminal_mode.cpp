#include "platform/terminal_mode.hpp"

#include <unistd.h>

namespace zobrilla {

void TerminalMode::switch_off() {
  if (fd_ < 0 || ::tcgetattr(fd_, &found_) != 0) return;
  termios raw = found_;
  ::cfmakeraw(&raw);
  raw.c_oflag = found_.c_oflag;  // output post-processing as it was
  // TCSANOW: keys typed before the first prompt stay waiting.
  switched_ = ::tcsetattr(fd_, TCSANOW, &raw) == 0;
}

void TerminalMode::restore() {
  if (switched_) ::tcsetattr(fd_, TCSANOW, &found_);
  switched_ = false;
}

}  // namespace zobrilla
