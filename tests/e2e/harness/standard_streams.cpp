/*
 * Opens the child's three standard streams as a launch asks and keeps the test's ends of them. The
 * constructor makes both sides; after the fork close_child_ends drops the child's side, without
 * which the error pipe would never reach its end. From then on feed writes input, and collect
 * moves what the pipes hold into two buffers. The terminal's descriptor is borrowed and is not
 * closed here.
 */
#include "e2e/harness/standard_streams.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "e2e/harness/descriptors.hpp"

namespace zobrilla::e2e {
namespace {

// Creates the file under a unique name and returns its path; the caller has to remove it.
std::string temporary_file(std::string_view contents) {
  char path[] = "/tmp/zobrilla-e2e-XXXXXX";
  const int fd = ::mkstemp(path);
  write_all(fd, contents);
  ::close(fd);
  return path;
}

std::string contents_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

StandardStreams::StandardStreams(const Launch& launch, int terminal)
    : input_(launch.input), output_(launch.output), terminal_(terminal) {
  child_input_ = open_input(launch, terminal);
  child_output_ = open_output(launch, terminal);
  int ends[2];
  ::pipe2(ends, O_CLOEXEC);
  error_read_ = ends[0];
  child_error_ = ends[1];
  // The flag is set on the reading end alone, so collect need not wait while the child's own
  // writes still block.
  add_status_flags(error_read_, O_NONBLOCK);
}

StandardStreams::~StandardStreams() {
  close_child_ends();
  for (int* fd : {&input_write_, &input_copy_, &output_read_, &error_read_}) close_fd(*fd);
  if (!input_path_.empty()) std::remove(input_path_.c_str());
  if (!output_path_.empty()) std::remove(output_path_.c_str());
}

int StandardStreams::open_input(const Launch& launch, int terminal) {
  switch (launch.input) {
    case Stream::terminal:
      // The flag belongs to the open terminal, not to one descriptor: standard output on the same
      // terminal becomes non-blocking too.
      if (launch.nonblocking_input) add_status_flags(terminal, O_NONBLOCK);
      input_copy_ = duplicate(terminal);
      return terminal;
    case Stream::file: {
      input_path_ = temporary_file(launch.input_bytes);
      const int fd = ::open(input_path_.c_str(), O_RDONLY | O_CLOEXEC);
      // A duplicate shares offset and status flags with the child's descriptor, so input_offset
      // follows the child's reads. A second open of the path would stay at 0.
      input_copy_ = duplicate(fd);
      return fd;
    }
    case Stream::null_device: return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    case Stream::full_device: return ::open("/dev/full", O_RDONLY | O_CLOEXEC);
    case Stream::pipe:
    case Stream::closed_pipe: {
      int ends[2];
      ::pipe2(ends, O_CLOEXEC);
      if (launch.nonblocking_input) add_status_flags(ends[0], O_NONBLOCK);
      input_copy_ = duplicate(ends[0]);
      input_write_ = ends[1];
      // Nothing reads the pipe yet, so input_bytes must fit in the pipe's buffer.
      write_all(input_write_, launch.input_bytes);
      // With its only writing end closed, the pipe gives the child end of file after these bytes.
      if (!launch.keep_input_open) close_fd(input_write_);
      return ends[0];
    }
  }
  return -1;
}

int StandardStreams::open_output(const Launch& launch, int terminal) {
  switch (launch.output) {
    case Stream::terminal: return terminal;
    case Stream::file:
      output_path_ = temporary_file("");
      return ::open(output_path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    case Stream::null_device: return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    case Stream::full_device: return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    case Stream::pipe:
    case Stream::closed_pipe: {
      int ends[2];
      ::pipe2(ends, O_CLOEXEC);
      output_read_ = ends[0];
      // With no reader left, the child's first write already fails with EPIPE or raises SIGPIPE.
      if (launch.output == Stream::closed_pipe) close_fd(output_read_);
      else add_status_flags(output_read_, O_NONBLOCK);
      return ends[1];
    }
  }
  return -1;
}

void StandardStreams::close_child_ends() {
  for (int* fd : {&child_input_, &child_output_, &child_error_}) {
    // Input and output may both be the borrowed terminal. Setting each to -1 makes a second call,
    // such as the destructor's, harmless.
    if (*fd != terminal_) close_fd(*fd);
    *fd = -1;
  }
}

void StandardStreams::feed(std::string_view bytes) { write_all(input_write_, bytes); }
void StandardStreams::close_input_pipe() { close_fd(input_write_); }
void StandardStreams::close_output_pipe() { close_fd(output_read_); }
int StandardStreams::input_status_flags() const { return ::fcntl(input_copy_, F_GETFL); }
long StandardStreams::input_offset() const { return ::lseek(input_copy_, 0, SEEK_CUR); }

int StandardStreams::unread_input() const {
  if (input_ != Stream::pipe || input_copy_ < 0) return 0;
  int count = 0;
  ::ioctl(input_copy_, FIONREAD, &count);
  return count;
}

std::size_t StandardStreams::collect() {
  return read_available(output_read_, output_bytes_) + read_available(error_read_, error_bytes_);
}

bool StandardStreams::output_redirected() const { return output_ == Stream::pipe || output_ == Stream::file; }

std::string StandardStreams::standard_output() const {
  // A file is read afresh on each call; for a pipe the result is only as recent as the last
  // collect.
  return output_ == Stream::file ? contents_of(output_path_) : output_bytes_;
}

}  // namespace zobrilla::e2e
