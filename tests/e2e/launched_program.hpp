#pragma once
// The real binary started with each standard stream on a terminal, a pipe, a regular file,
// /dev/null or /dev/full, for the tests of stream arrangements and faults.  Standard error
// is always a pipe, so that a test can tell that nothing was written there.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace zobrilla::e2e {

enum class Stream { terminal, pipe, file, null_device, full_device, closed_pipe };

inline const char* name_of(Stream stream) {
  switch (stream) {
    case Stream::terminal: return "Terminal";
    case Stream::pipe: return "Pipe";
    case Stream::file: return "File";
    case Stream::null_device: return "DevNull";
    case Stream::full_device: return "DevFull";
    case Stream::closed_pipe: return "ClosedPipe";
  }
  return "?";
}

struct Launch {
  Stream input = Stream::pipe;
  Stream output = Stream::pipe;
  // What a pipe or a file on standard input holds from the start (a pipe is then closed
  // unless keep_input_open); keys for a terminal are typed later with type().
  std::string input_bytes;
  bool keep_input_open = false;
  bool nonblocking_input = false;
  // The terminal is the program's controlling terminal (as in a login session).
  bool controlling_terminal = true;
};

class LaunchedProgram {
 public:
  explicit LaunchedProgram(const Launch& launch) : launch_(launch) {
    if (uses_terminal()) open_terminal();
    const int input = input_for_child();
    const int output = output_for_child();
    int error_pipe[2];
    ::pipe2(error_pipe, O_CLOEXEC);
    error_ = error_pipe[0];
    pid_ = ::fork();
    if (pid_ == 0) become_program(input, output, error_pipe[1]);
    ::close(error_pipe[1]);
    if (input != terminal_slave_) ::close(input);
    if (output != terminal_slave_ && output != input) ::close(output);
    for (int fd : {master_, output_read_, error_})
      if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }

  ~LaunchedProgram() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, terminal_slave_, input_write_, input_read_copy_, output_read_, error_})
      if (fd >= 0) ::close(fd);
    if (!input_path_.empty()) std::remove(input_path_.c_str());
    if (!output_path_.empty()) std::remove(output_path_.c_str());
  }
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  pid_t pid() const { return pid_; }

  // Keys typed at the terminal.
  void type(std::string_view keys) { write_all(master_, keys); }
  // More bytes into a standard input pipe kept open.
  void feed(std::string_view bytes) { write_all(input_write_, bytes); }
  void close_input_pipe() { close_fd(input_write_); }
  // The terminal hangs up: its other side goes away.
  void hang_up() {
    pump(std::chrono::milliseconds{0});
    close_fd(master_);
  }

  // The terminal's attributes now (the test keeps the terminal open).
  termios terminal_attributes() const {
    termios attributes{};
    ::tcgetattr(terminal_slave_, &attributes);
    return attributes;
  }
  const termios& attributes_at_start() const { return attributes_at_start_; }
  int input_status_flags() const { return ::fcntl(input_read_copy_, F_GETFL); }

  // Waits until the program has switched the terminal's line editing off.
  bool wait_until_raw(std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    return wait_until([&] { return (terminal_attributes().c_lflag & ICANON) == 0; }, timeout);
  }
  // Waits until the program waits for input with no time-out, twice in a row.
  bool wait_until_blocked(std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    int in_a_row = 0;
    return wait_until([&] { return (blocked_without_timeout() ? ++in_a_row : (in_a_row = 0)) >= 2; }, timeout);
  }
  bool wait_for_standard_output(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    return wait_until([&] { return standard_output().find(text) != std::string::npos; }, timeout);
  }
  bool wait_for_terminal_output(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    return wait_until([&] { return terminal_bytes_.find(text) != std::string::npos; }, timeout);
  }
  // Waits until the standard output the program has written so far meets the condition.
  template <typename Condition>
  bool wait_for_standard_output_that(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    return wait_until([&] { return condition(standard_output()); }, timeout);
  }
  // The wait status once the program has ended; nullopt if it is still running.
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    wait_until([&] { return reap(); }, timeout);
    if (status_) pump(std::chrono::milliseconds{0});
    return status_;
  }

  // Bytes read (or consumed) by the program so far, from /proc/PID/io.
  long bytes_read() const { return proc_field("/io", "rchar:"); }
  // CPU time used so far, in clock ticks.
  long cpu_ticks() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
      if (index == 14) utime = std::stol(field);
      if (index == 15) { stime = std::stol(field); break; }
    }
    return utime + stime;
  }

  std::string standard_output() {
    pump(std::chrono::milliseconds{0});
    if (launch_.output == Stream::file) return contents_of(output_path_);
    return output_bytes_;
  }
  const std::string& terminal_bytes() {
    pump(std::chrono::milliseconds{0});
    return terminal_bytes_;
  }
  const std::string& standard_error() {
    pump(std::chrono::milliseconds{0});
    return error_bytes_;
  }
  // The terminal's screen as a terminal emulator shows it after every byte written so far:
  // lines without trailing blanks, joined by '\n'.
  std::string screen() {
    VTerm* vt = vterm_new(rows, columns);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    const std::string& bytes = terminal_bytes();
    vterm_input_write(vt, bytes.data(), bytes.size());
    std::string text;
    for (int row = 0; row < rows; ++row) {
      char line[4 * columns + 1];
      const std::size_t length = vterm_screen_get_text(screen, line, sizeof line - 1, VTermRect{row, row + 1, 0, columns});
      text.append(line, length);
      text += '\n';
    }
    vterm_free(vt);
    return text;
  }

 private:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  bool uses_terminal() const { return launch_.input == Stream::terminal || launch_.output == Stream::terminal; }

  void open_terminal() {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ::openpty(&master_, &terminal_slave_, nullptr, nullptr, &size);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(terminal_slave_, &attributes_at_start_);
  }

  static std::string temporary_path() {
    char path[] = "/tmp/zobrilla-e2e-XXXXXX";
    const int fd = ::mkstemp(path);
    ::close(fd);
    return path;
  }

  int input_for_child() {
    switch (launch_.input) {
      case Stream::terminal:
        if (launch_.nonblocking_input) ::fcntl(terminal_slave_, F_SETFL, ::fcntl(terminal_slave_, F_GETFL) | O_NONBLOCK);
        input_read_copy_ = ::dup(terminal_slave_);
        return terminal_slave_;
      case Stream::file: {
        input_path_ = temporary_path();
        std::ofstream(input_path_, std::ios::binary) << launch_.input_bytes;
        const int fd = ::open(input_path_.c_str(), O_RDONLY);
        input_read_copy_ = ::dup(fd);
        return fd;
      }
      case Stream::null_device: return ::open("/dev/null", O_RDONLY);
      case Stream::full_device: return ::open("/dev/full", O_RDONLY);
      case Stream::pipe:
      case Stream::closed_pipe: {
        int ends[2];
        ::pipe(ends);
        if (launch_.nonblocking_input) ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
        input_read_copy_ = ::dup(ends[0]);
        ::fcntl(input_read_copy_, F_SETFD, FD_CLOEXEC);
        ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
        input_write_ = ends[1];
        write_all(input_write_, launch_.input_bytes);
        if (!launch_.keep_input_open) close_fd(input_write_);
        return ends[0];
      }
    }
    return -1;
  }

  int output_for_child() {
    switch (launch_.output) {
      case Stream::terminal: return terminal_slave_;
      case Stream::file:
        output_path_ = temporary_path();
        return ::open(output_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      case Stream::null_device: return ::open("/dev/null", O_WRONLY);
      case Stream::full_device: return ::open("/dev/full", O_WRONLY);
      case Stream::pipe:
      case Stream::closed_pipe: {
        int ends[2];
        ::pipe2(ends, O_CLOEXEC);
        if (launch_.output == Stream::closed_pipe) ::close(ends[0]);
        else output_read_ = ends[0];
        const int write_end = ::fcntl(ends[1], F_DUPFD, 3);  // without close-on-exec
        ::close(ends[1]);
        return write_end;
      }
    }
    return -1;
  }

  [[noreturn]] void become_program(int input, int output, int error) {
    ::setsid();
    if (uses_terminal() && launch_.controlling_terminal) ::ioctl(terminal_slave_, TIOCSCTTY, 0);
    // The program starts as a shell would start it: default signal handling, nothing blocked.
    for (int signal_number : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGHUP, SIGTERM, SIGWINCH})
      ::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(error, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::execl(ZOBRILLA_BINARY, ZOBRILLA_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }

  static void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && errno == EAGAIN) {
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
        continue;
      }
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  static void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  static std::string contents_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Reads whatever the program has written to the terminal and the pipes.
  void pump(std::chrono::milliseconds wait) {
    pollfd entries[3];
    std::string* into[3];
    nfds_t count = 0;
    for (auto [fd, buffer] : {std::pair{master_, &terminal_bytes_}, std::pair{output_read_, &output_bytes_},
                              std::pair{error_, &error_bytes_}}) {
      if (fd < 0) continue;
      entries[count] = {fd, POLLIN, 0};
      into[count++] = buffer;
    }
    if (::poll(entries, count, static_cast<int>(wait.count())) <= 0) return;
    for (nfds_t index = 0; index < count; ++index) {
      char block[4096];
      ssize_t got;
      while ((got = ::read(entries[index].fd, block, sizeof block)) > 0) into[index]->append(block, static_cast<std::size_t>(got));
    }
  }

  template <typename Condition>
  bool wait_until(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pump(std::chrono::milliseconds{2});
    }
  }

  bool reap() {
    if (status_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    return true;
  }

  // Blocked in read, or in poll/ppoll/select with no time-out (a wait with a time-out,
  // as for a lone Esc, is not idle).
  bool blocked_without_timeout() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    std::string number;
    unsigned long long arguments[6]{};
    file >> number;
    for (auto& argument : arguments) file >> std::hex >> argument;
    if (!file || number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    const long call = std::stol(number);
    if (call == 232) return (arguments[3] & 0xFFFFFFFFULL) == 0xFFFFFFFFULL;           // epoll_wait, no time-out
    if (call == 0) return true;                                                         // read
    if (call == 7) return (arguments[2] & 0xFFFFFFFFULL) == 0xFFFFFFFFULL;             // poll, no time-out
    if (call == 271 || call == 23 || call == 270) return arguments[call == 271 ? 2 : 4] == 0;  // no time-out
    return false;
  }

  long proc_field(const char* file_name, const std::string& field) const {
    std::ifstream file("/proc/" + std::to_string(pid_) + file_name);
    std::string name;
    long value = 0;
    while (file >> name >> value)
      if (name == field) return value;
    return -1;
  }

  Launch launch_;
  pid_t pid_ = -1;
  std::optional<int> status_;
  int master_ = -1;
  int terminal_slave_ = -1;
  termios attributes_at_start_{};
  int input_write_ = -1;
  int input_read_copy_ = -1;
  int output_read_ = -1;
  int error_ = -1;
  std::string input_path_;
  std::string output_path_;
  std::string terminal_bytes_;
  std::string output_bytes_;
  std::string error_bytes_;
};

inline bool same_attributes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Control bytes as \xNN, for failure messages a person can read.
inline std::string readable(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      shown += code;
      if (byte == '\n') shown += '\n';
    }
  }
  return shown;
}

inline bool exited_with(std::optional<int> status, int code) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

inline std::string describe_status(std::optional<int> status) {
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "wait status " + std::to_string(*status);
}

}  // namespace zobrilla::e2e
