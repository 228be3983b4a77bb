// The choice of the display's terminal for a POSIX run.
#pragma once
#include <memory>
#include <utility>

#include "platform/display.hpp"
#include "platform/output_channel.hpp"
#include "platform/posix/posix_streams.hpp"
#include "platform/vt_hand_over.hpp"

namespace zobrilla {

// A file descriptor the display opened for itself, closed with it.
class OwnDescriptor {
 public:
  OwnDescriptor() = default;
  explicit OwnDescriptor(int fd) : fd_(fd) {}
  OwnDescriptor(OwnDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OwnDescriptor& operator=(OwnDescriptor&& other) noexcept;
  OwnDescriptor(const OwnDescriptor&) = delete;
  OwnDescriptor& operator=(const OwnDescriptor&) = delete;
  ~OwnDescriptor();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Where the display is, found once at start.
struct DisplayChoice {
  // Declared first so that it is closed last, after the channel that writes to it.
  OwnDescriptor own_descriptor;
  // A terminal of its own, when the display is not on standard output.
  std::unique_ptr<FileDescriptorSink> own_sink;
  std::unique_ptr<OutputChannel> own_channel;
  std::unique_ptr<Display> display;
  // W and H as the terminal had them at start; 80 x 25 when unknown or when there is no display.
  DisplaySize size;
  // The terminal the display writes to, and what a signal handler writes to give it back
  // and take it up again; -1 and null when there is no display.
  int terminal = -1;
  const VtHandOver* hand_over = nullptr;
};

// The display on standard output when it is a terminal; else on the terminal of standard
// input (written through standard input itself when it is open for writing, else through
// the controlling terminal) when standard input is one; else no display at all, so that a
// run with both streams redirected touches no terminal.
DisplayChoice choose_display(bool input_is_terminal, bool output_is_terminal, OutputChannel& standard_output);

// `fd` moved to a number above standard error (the program's own descriptors never take
// the place of a closed standard stream); -1 stays -1.
int above_standard_streams(int fd);

// The size a terminal reports; 80 x 25 when it reports none (0), or one too small for a
// text area above the bottom line (a single line).
DisplaySize terminal_size(int fd);

}  // namespace zobrilla
