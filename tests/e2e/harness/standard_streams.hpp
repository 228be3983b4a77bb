#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "e2e/harness/launch.hpp"

namespace zobrilla::e2e {

// The program's standard streams as the launch arranges them, and the test's ends of them:
// the pipes it writes and reads, the temporary files, the devices.  Standard error is
// always a pipe to the test.
class StandardStreams {
 public:
  // `terminal` is the pseudo-terminal's slave side, for the streams connected to it.
  StandardStreams(const Launch& launch, int terminal);
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // The child's descriptors for 0, 1 and 2; the test closes its copies once the child has them.
  int child_input() const { return child_input_; }
  int child_output() const { return child_output_; }
  int child_error() const { return child_error_; }
  void close_child_ends();

  // More bytes into a standard input pipe kept open, and its end.
  void feed(std::string_view bytes);
  void close_input_pipe();
  // The reader of a standard output pipe goes away: from now on every write meets EPIPE.
  void close_output_pipe();
  int input_status_flags() const;
  long input_offset() const;  // where a standard input file stands now (its offset is shared)
  int unread_input() const;  // bytes waiting in a standard input pipe

  // The pipes to read from (-1 when there is none), and the reading of them.
  int output_pipe() const { return output_read_; }
  int error_pipe() const { return error_read_; }
  std::size_t collect();  // bytes taken

  bool output_redirected() const;  // to a pipe or a file the test can read
  std::string standard_output() const;
  const std::string& standard_error() const { return error_bytes_; }

 private:
  int open_input(const Launch& launch, int terminal);
  int open_output(const Launch& launch, int terminal);

  Stream input_;
  Stream output_;
  int terminal_;
  int child_input_ = -1;
  int child_output_ = -1;
  int child_error_ = -1;
  int input_write_ = -1;
  int input_copy_ = -1;  // the child's standard input, for its flags and what waits in it
  int output_read_ = -1;
  int error_read_ = -1;
  std::string input_path_;
  std::string output_path_;
  std::string output_bytes_;
  std::string error_bytes_;
};

}  // namespace zobrilla::e2e
