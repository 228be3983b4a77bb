// Where the display is: standard output, the controlling terminal, or nowhere.
#include "platform/posix/display_choice.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/vt_display.hpp"

namespace zobrilla {
namespace {

// A descriptor of the keyboard's terminal that can be written: standard input itself when
// the shell opened it for reading and writing (as a login terminal is), else the
// controlling terminal; -1 when neither can be had.
int keyboard_terminal_for_writing(OwnDescriptor& opened) {
  const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  if (flags != -1 && (flags & O_ACCMODE) != O_RDONLY) return STDIN_FILENO;
  opened = OwnDescriptor(above_standard_streams(::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC)));
  return opened.fd();
}

// The terminal's output processing turns a line feed into CR LF (as it does unless told not to).
bool line_feed_returns(int fd) {
  termios attributes{};
  if (::tcgetattr(fd, &attributes) != 0) return false;
  const tcflag_t flags = attributes.c_oflag;
  return (flags & OPOST) != 0 && (flags & ONLCR) != 0 && (flags & OCRNL) == 0;
}

// The terminal and the bytes that a signal handler writes to give it back.
std::unique_ptr<Display> shown_on(std::unique_ptr<VtDisplay> display, int terminal, DisplayChoice& choice) {
  choice.terminal = terminal;
  choice.hand_over = &display->hand_over();
  return display;
}

}  // namespace

OwnDescriptor& OwnDescriptor::operator=(OwnDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OwnDescriptor::~OwnDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int above_standard_streams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  // A standard stream that was closed at start: the lowest free number would make the
  // terminal that stream.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

DisplaySize terminal_size(int fd) {
  winsize size{};
  // A terminal of one line has no room for a text area above the bottom line: it is taken
  // as one whose size is unknown.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row < 2) return {};
  return {size.ws_col, size.ws_row};
}

DisplayChoice choose_display(bool input_is_terminal, bool output_is_terminal, OutputChannel& standard_output) {
  DisplayChoice choice;
  if (output_is_terminal) {
    choice.size = terminal_size(STDOUT_FILENO);
    choice.display = shown_on(std::make_unique<VtDisplay>(standard_output, choice.size, line_feed_returns(STDOUT_FILENO)),
                              STDOUT_FILENO, choice);
    return choice;
  }
  const int terminal = input_is_terminal ? keyboard_terminal_for_writing(choice.own_descriptor) : -1;
  if (terminal < 0) {
    choice.display = std::make_unique<NoDisplay>();
    return choice;
  }
  choice.size = terminal_size(STDIN_FILENO);
  choice.own_sink = std::make_unique<FileDescriptorSink>(terminal);
  choice.own_channel = std::make_unique<OutputChannel>(*choice.own_sink);
  choice.display = shown_on(std::make_unique<VtDisplay>(*choice.own_channel, choice.size, line_feed_returns(terminal)),
                            terminal, choice);
  return choice;
}

}  // namespace zobrilla
