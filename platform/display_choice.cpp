/*
 * Picks the display from which standard streams are terminals, and sizes it by asking that same
 * terminal.
 */
#include "platform/display_choice.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/vt_display.hpp"

namespace zobrilla {
namespace {

DisplaySize terminal_size(int fd) {
  winsize size{};
  // One zero is enough to drop the whole report: 0 columns by 24 rows gives 80 x 25.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace

DisplayChoice choose_display(bool input_is_terminal, bool output_is_terminal, OutputChannel& standard_output) {
  DisplayChoice choice;
  if (output_is_terminal) {
    choice.size = terminal_size(STDOUT_FILENO);
    choice.display = std::make_unique<VtDisplay>(standard_output, choice.size);
  } else if (input_is_terminal) {
    choice.size = terminal_size(STDIN_FILENO);
    choice.own_sink = std::make_unique<FileDescriptorSink>(STDIN_FILENO);
    // Sink and channel live on the heap, so their addresses hold when the choice moves to the
    // caller.
    choice.own_channel = std::make_unique<OutputChannel>(*choice.own_sink);
    choice.display = std::make_unique<VtDisplay>(*choice.own_channel, choice.size);
  } else {
    choice.display = std::make_unique<NoDisplay>();
  }
  return choice;
}

}  // namespace zobrilla
