#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Small helpers over file descriptors for the harness's side of the program's streams.
namespace zobrilla::e2e {

// Writes every byte to a blocking descriptor; false when it was refused.
bool write_all(int fd, std::string_view bytes);
// Appends what a non-blocking descriptor has to give; at its end (or on an error) it is
// closed and set to -1.  The number of bytes taken.
std::size_t read_available(int& fd, std::string& into);
void close_fd(int& fd);
void add_status_flags(int fd, int flags);
int duplicate(int fd);  // with close-on-exec

}  // namespace zobrilla::e2e
