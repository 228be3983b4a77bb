#pragma once
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zobrilla::e2e {

using namespace std::chrono_literals;

struct SessionOptions {
  int lines = 25;
  int columns = 80;
  // The local time of day the program reads, frozen (libfaketime); empty: the real clock.
  std::string frozen_time = "2024-06-01 12:00:00";
  // Standard input from this file instead of the terminal (the terminal stays standard
  // output and the controlling terminal).
  std::optional<std::string> input_file;
  // Standard output into this file instead of the terminal.
  std::optional<std::string> output_file;
  std::vector<std::string> extra_environment;  // "NAME=value"
};

struct Cell {
  std::string text;  // the cell's character as UTF-8; " " for an empty cell
  int foreground = -1;  // indexed colour, -1 when the cell has the default colour
  int background = -1;
};

// The real binary in a pseudo-terminal, its output read through libvterm.
class TerminalSession {
 public:
  explicit TerminalSession(SessionOptions options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Bytes as the terminal's keyboard sends them.
  void send(std::string_view keys);
  // Reads the program's output until the screen shows `text` somewhere.
  bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout = 5s);
  // Reads until the program waits for a key with nothing left to take and nothing more to
  // write (blocked without a timeout, every byte sent read).
  bool wait_until_idle(std::chrono::milliseconds timeout = 5s);
  // Reads until the program has ended; its exit status, or nullopt on a time-out.
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = 5s);
  // The raw wait status after wait_for_exit (for deaths by signal).
  int raw_wait_status() const { return wait_status_; }

  // A line of the screen, from 1, every column kept (trailing blanks included).
  std::string line(int number) const;
  // A line without its trailing blanks.
  std::string trimmed_line(int number) const;
  // Every line, trimmed, joined by '\n', with trailing empty lines dropped.
  std::string screen_text() const;
  Cell cell(int line, int column) const;
  int cursor_line() const;    // from 1
  int cursor_column() const;  // from 1
  bool cursor_visible() const;
  int cursor_shape() const;   // VTERM_PROP_CURSORSHAPE_* (1 block, 2 underline, 3 bar)

  // Every byte the program has written to the terminal so far.
  const std::string& output() const;
  // The screen, the last bytes (escaped) and the last keys sent: for failure messages.
  std::string describe() const;

  pid_t pid() const;
  int master_fd() const;
  // The terminal attributes of the pseudo-terminal as `stty -g` would print them.
  std::string terminal_attributes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int wait_status_ = 0;
};

// Escapes control bytes as \xNN for messages a person can read.
std::string escaped(std::string_view bytes);

}  // namespace zobrilla::e2e
