/*
 * Starts a program in a pseudo-terminal and answers questions about the screen it draws. The
 * constructor opens the terminal, forks, lets the child become the program and sets up a libvterm
 * emulator in the parent. Output moves only when pump runs: it reads the master end, keeps the raw
 * bytes and feeds them to the emulator, so text, cells and cursor are as fresh as the last send or
 * wait that pumped. The child's end is collected once, by reap or by the destructor.
 */
#include "e2e/pty_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zobrilla::e2e {
namespace {

constexpr const char* faketime_library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The leading byte tells the length and each later byte carries six bits: 0x2302 is cut into 2,
// 0x0C and 0x02 and comes out as E2 8C 82.
std::string utf8(uint32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

// Built from nothing rather than copied, so the locale and terminal type do not depend on the
// caller's environment; only the three sanitizer variables are passed on, when set.
std::vector<std::string> child_environment(const SessionOptions& options) {
  std::vector<std::string> environment{"PATH=/usr/bin:/bin", "TERM=xterm-256color", "LANG=C.UTF-8"};
  std::string preload;
#ifdef ZOBRILLA_ASAN_RUNTIME
  preload = ZOBRILLA_ASAN_RUNTIME;  // the sanitizer's runtime must come first
#endif
  if (!options.frozen_time.empty()) {
    preload += (preload.empty() ? "" : ":") + std::string(faketime_library);
    environment.push_back("FAKETIME=" + options.frozen_time);
    // Only the time of day stands still: the monotonic clock keeps running, so waits measured by
    // it still end.
    environment.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
  }
  if (!preload.empty()) environment.push_back("LD_PRELOAD=" + preload);
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  for (const auto& extra : options.extra_environment) environment.push_back(extra);
  return environment;
}

// Runs in the forked child and does not return. setsid comes before TIOCSCTTY because only a
// session leader can take a controlling terminal, and the redirections follow the dup2 loop so
// that they replace the terminal on 0 or 1. If execve fails, _exit gives 127 without running exit
// handlers inherited from the parent.
[[noreturn]] void exec_program(int slave, const SessionOptions& options, std::vector<std::string> environment) {
  ::setsid();
  ::ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
  if (slave > 2) ::close(slave);
  if (options.input_file) {
    const int in = ::open(options.input_file->c_str(), O_RDONLY);
    if (in >= 0) ::dup2(in, 0), ::close(in);
  }
  if (options.output_file) {
    const int out = ::open(options.output_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) ::dup2(out, 1), ::close(out);
  }
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(ZOBRILLA_BINARY), nullptr};
  ::execve(ZOBRILLA_BINARY, argv, envp.data());
  ::_exit(127);
}

// The child is blocked in a read or a wait with no time-out.
bool blocked_without_timeout(pid_t pid) {
  // For a blocked process this file gives the system call number and six arguments in hex; for a
  // running one it holds a word, the number cannot be parsed and the answer is false. The numbers
  // below are those of x86-64.
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::vector<std::string> args(6);
  if (!(file >> number)) return false;
  for (auto& arg : args) file >> arg;
  switch (number) {
    case 0: return true;                                     // read
    case 7: return args[2] == "0xffffffff" || args[2] == "0xffffffffffffffff";  // poll(-1)
    case 271: return args[2] == "0x0";                       // ppoll(NULL)
    case 61: return true;                                    // wait4 (not ours, but idle)
    default: return false;
  }
}

}  // namespace

struct TerminalSession::Impl {
  SessionOptions options;
  int master = -1;
  // Kept open in the parent: without any open slave end, reading the master would fail with EIO
  // instead of EAGAIN once the program has ended.
  int slave = -1;
  pid_t pid = -1;
  bool exited = false;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  bool cursor_visible = true;
  int cursor_shape = VTERM_PROP_CURSORSHAPE_BLOCK;
  std::string output;
  std::string keys_sent;

  static int on_settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape = value->number;
    return 1;
  }
  static void on_output(const char* bytes, size_t length, void* user) {
    // Replies of the terminal (to a cursor-position query, say) go back to the program.
    auto* self = static_cast<Impl*>(user);
    if (::write(self->master, bytes, length) < 0) return;
  }

  // Reads what the program wrote within `wait`; true when anything came.
  bool pump(std::chrono::milliseconds wait) {
    pollfd entry{master, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(wait.count())) <= 0) return false;
    bool any = false;
    char buffer[4096];
    // The master is non-blocking, so read fails with EAGAIN once everything is taken and the loop
    // ends; a blocking descriptor would hang here.
    for (;;) {
      const ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      output.append(buffer, static_cast<size_t>(got));
      vterm_input_write(vt, buffer, static_cast<size_t>(got));
      any = true;
    }
    return any;
  }

  // Does not block. The status is written only by the call that collects the child; later calls
  // return true and leave it untouched, since a collected pid must not be waited for again.
  bool reap(int& status) {
    if (exited) return true;
    if (::waitpid(pid, &status, WNOHANG) == pid) exited = true;
    return exited;
  }

  size_t unread_input() const {
    int count = 0;
    ::ioctl(slave, FIONREAD, &count);
    return static_cast<size_t>(count);
  }
};

TerminalSession::TerminalSession(SessionOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(s.options.lines);
  size.ws_col = static_cast<unsigned short>(s.options.columns);
  if (::openpty(&s.master, &s.slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  auto environment = child_environment(s.options);
  s.pid = ::fork();
  if (s.pid == 0) {
    ::close(s.master);
    exec_program(s.slave, s.options, std::move(environment));
  }
  ::fcntl(s.master, F_SETFL, ::fcntl(s.master, F_GETFL) | O_NONBLOCK);
  s.vt = vterm_new(s.options.lines, s.options.columns);
  vterm_set_utf8(s.vt, 1);
  vterm_output_set_callback(s.vt, &Impl::on_output, &s);
  s.screen = vterm_obtain_screen(s.vt);
  // libvterm keeps the pointer and not a copy, so the table has to outlive the session. All
  // sessions can share it because it holds only a function; the session itself travels as the user
  // pointer.
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = &Impl::on_settermprop;
  vterm_screen_set_callbacks(s.screen, &callbacks, &s);
  vterm_screen_reset(s.screen, 1);
}

TerminalSession::~TerminalSession() {
  Impl& s = *impl_;
  int status = 0;
  // A child already collected gets no signal, since its pid may belong to another process by now;
  // one still running is killed and waited for, so no zombie stays.
  if (!s.reap(status)) {
    ::kill(s.pid, SIGKILL);
    ::waitpid(s.pid, &status, 0);
  }
  vterm_free(s.vt);
  ::close(s.master);
  ::close(s.slave);
}

void TerminalSession::send(std::string_view keys) {
  impl_->keys_sent.append(keys);
  while (!keys.empty()) {
    const ssize_t written = ::write(impl_->master, keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<size_t>(written));
    } else if (errno == EAGAIN || errno == EINTR) {
      // The terminal cannot take more keys yet, or the call was interrupted. Taking output here
      // matters: a program blocked on writing its own output would not get round to reading the
      // keys.
      impl_->pump(std::chrono::milliseconds{5});
    } else {
      return;
    }
  }
}

bool TerminalSession::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Looks before it checks the clock, so text already shown succeeds even with a zero time-out.
    // Lines are trimmed and separated by newlines, so text that wraps is not found.
    if (screen_text().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    impl_->pump(std::chrono::milliseconds{10});
  }
}

bool TerminalSession::wait_until_idle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int quiet_checks = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const bool wrote = impl_->pump(std::chrono::milliseconds{10});
    int status = 0;
    // A program that has ended counts as idle too, so true does not prove that it is still
    // running.
    if (impl_->reap(status)) {
      wait_status_ = status;
      return true;
    }
    const bool idle = !wrote && impl_->unread_input() == 0 && blocked_without_timeout(impl_->pid);
    quiet_checks = idle ? quiet_checks + 1 : 0;
    // One quiet check is not enough: the program may write between the pump and the look at its
    // system call, and the next pump brings that to light.
    if (quiet_checks >= 2) return true;
  }
  return false;
}

std::optional<int> TerminalSession::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (!impl_->reap(status)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    // Output must be taken while waiting, or a program that fills the terminal's buffer would
    // block in its write and not end.
    impl_->pump(std::chrono::milliseconds{10});
  }
  while (impl_->pump(std::chrono::milliseconds{0})) {
  }
  if (status != 0 || impl_->exited) wait_status_ = status;
  if (WIFEXITED(wait_status_)) return WEXITSTATUS(wait_status_);
  // Numbered as shells do it: death by SIGKILL, signal 9, gives 137.
  return 128 + WTERMSIG(wait_status_);
}

std::string TerminalSession::line(int number) const {
  std::string text;
  for (int column = 1; column <= impl_->options.columns; ++column) text += cell(number, column).text;
  return text;
}

std::string TerminalSession::trimmed_line(int number) const {
  std::string text = line(number);
  // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TerminalSession::screen_text() const {
  std::vector<std::string> lines;
  for (int number = 1; number <= impl_->options.lines; ++number) lines.push_back(trimmed_line(number));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const auto& each : lines) text += each + "\n";
  return text;
}

Cell TerminalSession::cell(int line, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(impl_->screen, VTermPos{line - 1, column - 1}, &raw);
  Cell cell;
  cell.text = raw.chars[0] == 0 ? " " : utf8(raw.chars[0]);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&raw.fg) && VTERM_COLOR_IS_INDEXED(&raw.fg)) cell.foreground = raw.fg.indexed.idx;
  if (!VTERM_COLOR_IS_DEFAULT_BG(&raw.bg) && VTERM_COLOR_IS_INDEXED(&raw.bg)) cell.background = raw.bg.indexed.idx;
  return cell;
}

int TerminalSession::cursor_line() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &position);
  return position.row + 1;
}

int TerminalSession::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &position);
  return position.col + 1;
}

bool TerminalSession::cursor_visible() const { return impl_->cursor_visible; }
int TerminalSession::cursor_shape() const { return impl_->cursor_shape; }
const std::string& TerminalSession::output() const { return impl_->output; }
pid_t TerminalSession::pid() const { return impl_->pid; }
int TerminalSession::master_fd() const { return impl_->master; }

std::string TerminalSession::terminal_attributes() const {
  termios attributes{};
  ::tcgetattr(impl_->slave, &attributes);
  std::ostringstream text;
  text << std::hex << attributes.c_iflag << ':' << attributes.c_oflag << ':' << attributes.c_cflag << ':'
       << attributes.c_lflag;
  for (const cc_t each : attributes.c_cc) text << ':' << static_cast<unsigned>(each);
  return text.str();
}

std::string TerminalSession::describe() const {
  std::ostringstream text;
  text << "screen (" << impl_->options.columns << "x" << impl_->options.lines << "), cursor at " << cursor_line()
       << "," << cursor_column() << (cursor_visible() ? " visible" : " hidden") << ":\n";
  for (int number = 1; number <= impl_->options.lines; ++number) text << '|' << line(number) << "|\n";
  const std::string& out = impl_->output;
  // The size check keeps the unsigned subtraction from wrapping: of 1000 bytes the last 400 are
  // shown, from 600 on, and of 300 all.
  text << "last bytes written: " << escaped(out.substr(out.size() > 400 ? out.size() - 400 : 0)) << "\n";
  const std::string& keys = impl_->keys_sent;
  text << "last keys sent: " << escaped(keys.substr(keys.size() > 80 ? keys.size() - 80 : 0)) << "\n";
  return text.str();
}

std::string escaped(std::string_view bytes) {
  std::string text;
  for (const char each : bytes) {
    const auto byte = static_cast<unsigned char>(each);
    // The backslash is escaped as well, as \x5C, so that a \x in the result can only be an escape.
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text += each;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    }
  }
  return text;
}

}  // namespace zobrilla::e2e
