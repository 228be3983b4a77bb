/*
 * Gives each kind of stream a fixed name for test output; a value outside the enumeration comes
 * out as "Unknown".
 */
#include "e2e/harness/launch.hpp"

namespace zobrilla::e2e {

const char* name_of(Stream stream) {
  switch (stream) {
    case Stream::terminal: return "Terminal";
    case Stream::pipe: return "Pipe";
    case Stream::file: return "File";
    case Stream::null_device: return "DevNull";
    case Stream::full_device: return "DevFull";
    case Stream::closed_pipe: return "ClosedPipe";
  }
  return "Unknown";
}

}  // namespace zobrilla::e2e
