// The terminal's modes: raw input for the keyboard, and the modes as they were put back.
#include "platform/posix/terminal_mode.hpp"

#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/posix/signals.hpp"
#include "platform/vt_sequences.hpp"

namespace zobrilla {

termios raw_attributes(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                        IXANY | INPCK);
#ifdef IUCLC
  raw.c_iflag &= ~static_cast<tcflag_t>(IUCLC);
#endif
  // Output processing stays as found: the display knows whether a line feed returns too.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

termios quiet_attributes(const termios& found) {
  termios quiet = found;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
#ifdef ECHOCTL  // not POSIX's, though Linux, macOS and the BSDs have it
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
#endif
  return quiet;
}

namespace {

// Sets `wanted`, with the signals guarding the terminal so that they can put `found` back.
// TCSANOW: keys typed before the first prompt stay waiting.
bool switch_guarded(int fd, const termios& found, const termios& wanted) {
  signals::guard_terminal(fd, found, wanted);
  int result = 0;
  while ((result = ::tcsetattr(fd, TCSANOW, &wanted)) != 0 && errno == EINTR) {
  }
  if (result != 0) signals::restore_guarded_terminal();
  return result == 0;
}

// Keys typed before the switch went through the terminal's own line editing, which made a
// line feed of the carriage return of Enter (ICRNL): the bytes already waiting are counted
// before the switch, so that the keyboard reads a line feed among them as that Enter.
std::size_t typed_through_line_editing(int fd, const termios& found) {
  const bool enter_became_line_feed = (found.c_lflag & ICANON) != 0 && (found.c_iflag & ICRNL) != 0;
  int waiting = 0;
  if (!enter_became_line_feed || ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<std::size_t>(waiting);
}

// Both descriptors lead to the same terminal device.
bool same_terminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return a >= 0 && b >= 0 && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         first.st_rdev == second.st_rdev;
}

using Request = vt::FixedBytes<32>;

Request alt_keys_asked() {
  Request bytes;
  vt::save_alt_key_modes(bytes);
  vt::alt_keys_send_escape(bytes);
  return bytes;
}

// The restore at the end of a run, before the display places the cursor for the last time.
Request alt_keys_given_back() {
  Request bytes;
  vt::restore_alt_key_modes(bytes);
  return bytes;
}

// Some terminals (Emacs's term.el) read the restore as a reset of the scrolling region,
// which homes the cursor.  Where no placement of the cursor follows (a stop, a death by a
// signal), the cursor is kept around it, so that the shell's prompt starts where the run
// left the cursor.  A terminal that drops every sequence but shows ESC 7 and ESC 8 (Emacs's
// M-x shell) sees these only then.
Request alt_keys_given_back_in_place() {
  Request bytes;
  vt::save_cursor(bytes);
  vt::restore_alt_key_modes(bytes);
  vt::restore_cursor(bytes);
  return bytes;
}

}  // namespace

void TerminalMode::switch_off() {
  if (fd_ < 0) return keep_break_signal();
  termios found{};
  if (::tcgetattr(fd_, &found) != 0) return keep_break_signal();
  const std::size_t typed_before = typed_through_line_editing(fd_, found);
  switched_ = switch_guarded(fd_, found, raw_attributes(found));
  if (switched_ && keys_ != nullptr) keys_->take_as_typed_before_raw(typed_before);
  if (switched_) ask_for_escape_with_alt();
}

// Only the keyboard's own terminal is asked, and it is given its setting back by whatever
// ends or stops the run.
void TerminalMode::ask_for_escape_with_alt() {
  if (!same_terminal(fd_, requests_fd_)) return;
  FileDescriptorSink terminal(requests_fd_);
  terminal.write(alt_keys_asked().view());
  signals::guard_alt_keys(requests_fd_, alt_keys_given_back_in_place().view(), alt_keys_asked().view());
  alt_asked_ = true;
}

// The keyboard is not standard input: the terminal keeps its interrupt key, which raises a
// pending break.  Keys typed on the terminal that shows the display are not echoed over it.
void TerminalMode::keep_break_signal() {
  termios found{};
  if (display_fd_ < 0 || ::tcgetattr(display_fd_, &found) != 0) return;
  switched_ = switch_guarded(display_fd_, found, quiet_attributes(found));
}

void TerminalMode::give_back_key_modes() {
  if (!alt_asked_) return;
  signals::guard_alt_keys(-1);
  FileDescriptorSink terminal(requests_fd_);
  terminal.write(alt_keys_given_back().view());
  alt_asked_ = false;
}

void TerminalMode::restore() {
  if (alt_asked_) {
    signals::guard_alt_keys(-1);
    FileDescriptorSink terminal(requests_fd_);
    terminal.write(alt_keys_given_back_in_place().view());
  }
  alt_asked_ = false;
  if (switched_) signals::restore_guarded_terminal();
  switched_ = false;
}


}  // namespace zobrilla
