#pragma once
#include <memory>

#include "platform/display.hpp"
#include "platform/output_channel.hpp"
#include "platform/posix_streams.hpp"

namespace zobrilla {

// Where the display is, found once at start.
struct DisplayChoice {
  std::unique_ptr<Display> display;
  DisplaySize size;
  // A terminal of its own, when the display is not on standard output.
  std::unique_ptr<FileDescriptorSink> own_sink;
  std::unique_ptr<OutputChannel> own_channel;
};

// The display on standard output when it is a terminal; else on the controlling terminal
// when standard input is one; else no display at all.
DisplayChoice choose_display(bool input_is_terminal, bool output_is_terminal, OutputChannel& standard_output);

}  // namespace zobrilla
