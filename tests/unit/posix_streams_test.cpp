/*
 * Runs the POSIX streams, the signal handling and the terminal mode on real descriptors: pipes,
 * temporary files, device files and a pseudo-terminal. The tests fix which system conditions
 * become a device fault, which pass unreported and which end or prolong a wait. Signal handling
 * belongs to the whole process, so tests that rely on it call take_in_hand before a signal can
 * arrive. Tests that change the display terminal, a standard stream or the terminal mode run in a
 * child, whose exit status tells which step failed.
 */
#include "platform/posix/posix_streams.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <pthread.h>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

#include "platform/posix/display_choice.hpp"
#include "platform/posix/signals.hpp"
#include "platform/posix/terminal_mode.hpp"
#include "unit/child_process.hpp"

namespace zobrilla {
namespace {

using namespace std::chrono_literals;

// The results are compared as optionals, so an error that is not to be reported must give no value
// at all, which differs from DeviceFault::other.
TEST(SystemErrors, SortedIntoDeviceFaults) {
  struct Case {
    int error;
    std::optional<DeviceFault> fault;
  };
  for (const auto& [error, fault] : {
           Case{EACCES, DeviceFault::permission_denied}, Case{EPERM, DeviceFault::permission_denied},
           Case{EROFS, DeviceFault::permission_denied}, Case{ETXTBSY, DeviceFault::permission_denied},
           Case{ENXIO, DeviceFault::unit_missing}, Case{ENODEV, DeviceFault::unit_missing},
           Case{EBADF, DeviceFault::unit_missing}, Case{ETIMEDOUT, DeviceFault::device_not_ready},
           Case{ENOMEDIUM, DeviceFault::disk_not_ready}, Case{EMEDIUMTYPE, DeviceFault::unknown_medium},
           Case{EIO, DeviceFault::other}, Case{EISDIR, DeviceFault::other},
           // The reader of a pipe has gone for good.
           Case{EPIPE, DeviceFault::unit_missing},
           // Refused without a fault of the device: not reported.
           Case{ENOSPC, std::nullopt}, Case{EDQUOT, std::nullopt}, Case{EFBIG, std::nullopt},
       }) {
    EXPECT_EQ(device_fault_of_error(error), fault) << error;
  }
}

// Refused writes go unnoticed; a reader that has gone is no full disk.
TEST(FileDescriptorSink, AFullDiskAndAFileSizeLimitAreNoFaultsAPipeWithoutReaderIs) {
  signals::take_in_hand();  // SIGPIPE and SIGXFSZ ignored
  // On Linux every write to this device fails with ENOSPC, which stands in for a full disk.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(FileDescriptorSink(full).write("text"), std::nullopt);
  ::close(full);

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  rlimit found{};
  ::getrlimit(RLIMIT_FSIZE, &found);
  // Only the soft limit is lowered. The hard limit stays as found, so the old soft limit can be
  // put back without privileges.
  const rlimit one_block{512, found.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &one_block), 0);
  // The kernel cuts the write short at 512 bytes and refuses the rest with EFBIG. Were SIGXFSZ not
  // ignored, it would end the test process here.
  const auto over_the_limit = FileDescriptorSink(::fileno(file)).write(std::string(2048, 'x'));
  const off_t written = ::lseek(::fileno(file), 0, SEEK_END);
  ::setrlimit(RLIMIT_FSIZE, &found);
  std::fclose(file);
  // Checked only after the old limit is back, so that a failure report written to a file does not
  // run into the limit itself.
  EXPECT_EQ(over_the_limit, std::nullopt);
  EXPECT_EQ(written, 512);

  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  // With the read end closed the write fails with EPIPE; SIGPIPE is ignored, so the error reaches
  // the sink instead of ending the process.
  EXPECT_EQ(FileDescriptorSink(pipe_ends[1]).write("text"), DeviceFault::unit_missing);
  ::close(pipe_ends[1]);
}

TEST(FileDescriptorSink, ANonBlockingStreamThatFillsUpWaitsAndLosesNothing) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
  const std::string bytes(1 << 20, 'x');  // far more than the pipe holds
  std::size_t received = 0;
  // The loop ends when read returns 0, which happens once the write end is closed and the pipe is
  // drained.
  std::thread reader([&] {
    std::array<char, 4096> block;
    for (ssize_t got; (got = ::read(pipe_ends[0], block.data(), block.size())) > 0;) received += static_cast<std::size_t>(got);
  });
  EXPECT_EQ(FileDescriptorSink(pipe_ends[1]).write(bytes), std::nullopt);
  ::close(pipe_ends[1]);
  // The join has to follow the closing of the write end, or the reader would wait for ever. It
  // also makes the count in received final before it is compared.
  reader.join();
  ::close(pipe_ends[0]);
  EXPECT_EQ(received, bytes.size());
}

TEST(FileDescriptorSource, EndAndFaultsOfAStream) {
  const int empty = ::open("/dev/null", O_RDONLY);
  std::array<unsigned char, 8> block{};
  EXPECT_EQ(FileDescriptorSource(empty).read(block).kind, ReadOutcome::Kind::end);
  ::close(empty);

  // Reading descriptor -1 fails with EBADF, which is sorted as a missing unit.
  const ReadOutcome closed = FileDescriptorSource(-1).read(block);
  EXPECT_EQ(closed.kind, ReadOutcome::Kind::fault);
  EXPECT_EQ(closed.fault, DeviceFault::unit_missing);

  // A directory can be opened for reading, but read then fails with EISDIR, which is sorted under
  // other.
  const int directory = ::open("/", O_RDONLY);
  const ReadOutcome not_readable = FileDescriptorSource(directory).read(block);
  EXPECT_EQ(not_readable.kind, ReadOutcome::Kind::fault);
  EXPECT_EQ(not_readable.fault, DeviceFault::other);
  ::close(directory);
}

TEST(FileDescriptorSource, AnEmptyNonBlockingStreamIsWaitedForNotTakenForItsEnd) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::fcntl(pipe_ends[0], F_SETFL, ::fcntl(pipe_ends[0], F_GETFL) | O_NONBLOCK);
  std::thread writer([&] {
    // The pause lets the read find the pipe empty first, where a plain read would fail with
    // EAGAIN.
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(::write(pipe_ends[1], "k", 1), 1);
  });
  std::array<unsigned char, 8> block{};
  const ReadOutcome outcome = FileDescriptorSource(pipe_ends[0]).read(block);
  writer.join();
  EXPECT_EQ(outcome.kind, ReadOutcome::Kind::data);
  EXPECT_EQ(outcome.count, 1U);
  EXPECT_EQ(block[0], 'k');
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// A break that came before the wait (just after the flag was last looked at, say) ends
// the read at once, though the stream stays open and empty: a redirected standard input
// leaves the break to the keyboard, the keyboard's terminal gives the code of Ctrl+C.
TEST(FileDescriptorSource, APendingBreakEndsTheReadAtOnce) {
  testing::as_a_shell_starts_it();
  signals::take_in_hand();
  // The two modes differ in who uses up the break: an interrupted read leaves it pending for the
  // caller, while a read that delivers it as a byte has taken it already.
  const struct {
    FileDescriptorSource::Breaks breaks;
    ReadOutcome::Kind kind;
    bool break_left_pending;
  } cases[] = {
      {FileDescriptorSource::Breaks::interrupt_the_read, ReadOutcome::Kind::interrupted, true},
      {FileDescriptorSource::Breaks::as_interrupt_code, ReadOutcome::Kind::data, false},
  };
  for (const auto& c : cases) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // The signal comes before the read starts, and the pipe stays empty with its write end open,
    // so nothing but the pending break can end the read.
    std::raise(SIGINT);
    std::array<unsigned char, 8> block{};
    const ReadOutcome outcome = FileDescriptorSource(pipe_ends[0], c.breaks).read(block);
    EXPECT_EQ(outcome.kind, c.kind);
    if (c.kind == ReadOutcome::Kind::data) {
      EXPECT_EQ(outcome.count, 1U);
      EXPECT_EQ(block[0], 3);
    }
    EXPECT_EQ(signals::take_pending_break(), c.break_left_pending);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
  }
}

TEST(FileDescriptorSource, ABreakDuringTheWaitEndsIt) {
  testing::as_a_shell_starts_it();
  signals::take_in_hand();
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // The signal is aimed at the reading thread. One sent to the whole process could be handled in
  // another thread and leave the wait undisturbed.
  const pthread_t reader = ::pthread_self();
  std::thread breaker([reader] {
    std::this_thread::sleep_for(20ms);
    ::pthread_kill(reader, SIGINT);
  });
  std::array<unsigned char, 8> block{};
  const ReadOutcome outcome = FileDescriptorSource(pipe_ends[0]).read(block);
  breaker.join();
  EXPECT_EQ(outcome.kind, ReadOutcome::Kind::interrupted);
  EXPECT_TRUE(signals::take_pending_break());
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// While a display is shown, a resize ends the wait for a pipe on standard input as it ends
// the wait for the keyboard's terminal, for the console to follow it; otherwise the wait
// goes on until the input comes.
TEST(FileDescriptorSource, WhileADisplayIsShownAResizeEndsTheWaitForAnyStream) {
  const int status = testing::status_of_child([] {
    signals::take_in_hand();
    int display[2];
    int input[2];
    if (::pipe(display) != 0 || ::pipe(input) != 0) return 1;
    const VtHandOver hand_over;
    signals::set_display_terminal(display[1], &hand_over);
    std::array<unsigned char, 8> block{};
    FileDescriptorSource unwatched(input[0]);
    std::raise(SIGWINCH);
    // The byte is in the pipe before the read, so the unwatched source has data to return although
    // a resize is pending.
    if (::write(input[1], "k", 1) != 1) return 2;
    if (unwatched.read(block).kind != ReadOutcome::Kind::data) return 3;
    FileDescriptorSource watched(input[0]);
    watched.end_waits_for_display_changes();
    // The earlier read emptied the pipe, so only the pending resize can end this one.
    if (watched.read(block).kind != ReadOutcome::Kind::interrupted) return 4;  // the resize still pending
    // Taking the resize clears it, so the next wait can be ended only by the signal from the
    // thread.
    if (!signals::take_display_events().resized) return 5;
    const pthread_t waiting = ::pthread_self();
    std::thread resizer([waiting] {
      std::this_thread::sleep_for(20ms);
      ::pthread_kill(waiting, SIGWINCH);
    });
    const ReadOutcome during = watched.read(block);
    resizer.join();
    return during.kind == ReadOutcome::Kind::interrupted && signals::take_display_events().resized ? 0 : 6;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

// A descriptor the program opens for itself never takes the place of a closed standard stream.
TEST(OwnDescriptors, AreMovedAboveTheStandardStreams) {
  const int status = testing::status_of_child([] {
    ::close(STDOUT_FILENO);
    // open gives the lowest free descriptor, here 1, as long as descriptor 0 is in use.
    const int opened = ::open("/dev/null", O_WRONLY);
    if (opened != STDOUT_FILENO) return 1;
    const int moved = above_standard_streams(opened);
    if (moved <= STDERR_FILENO) return 2;
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1) return 3;  // the standard stream stays closed
    // Close-on-exec keeps the moved descriptor from programs started later.
    return (::fcntl(moved, F_GETFD) & FD_CLOEXEC) != 0 ? 0 : 4;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  // The -1 of a failed open passes through unchanged, so the caller can check after the move.
  EXPECT_EQ(above_standard_streams(-1), -1);
}

TEST(FileDescriptorSource, UnreadsWhatWasReadAheadOfARegularFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = ::fileno(file);
  ASSERT_EQ(::write(fd, "go\rexit\rafter", 13), 13);
  ::lseek(fd, 0, SEEK_SET);
  FileDescriptorSource source(fd);
  std::array<unsigned char, 64> block{};
  // The block holds 64 bytes, so one read takes all 13 and leaves the file offset at the end.
  ASSERT_EQ(source.read(block).count, 13U);
  source.unread(5);  // "after" was never taken
  // 13 bytes read less 5 unread gives 8, just past "go\r" (3) and "exit\r" (5). Whoever reads the
  // shared offset next starts at "after".
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 8);
  std::fclose(file);
}

// Enter typed while the terminal still edited lines itself came as a line feed; once the
// terminal is raw, a line feed is Ctrl+J.
TEST(TerminalMode, KeysTypedBeforeRawInputKeepTheirEnter) {
  int master = -1;
  int terminal = -1;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  const int status = testing::status_of_child([&] {
    if (::write(master, "go\r", 3) != 3) return 1;
    // In line mode the terminal becomes readable only when a line is complete. Waiting for that
    // makes sure the Enter was turned into a line feed before the mode changes.
    pollfd line{terminal, POLLIN, 0};
    if (::poll(&line, 1, 5000) != 1) return 2;  // the line is complete
    FileDescriptorSource keys(terminal, FileDescriptorSource::Breaks::as_interrupt_code);
    TerminalMode mode(terminal, -1, &keys);
    mode.switch_off();
    if (::write(master, "\n", 1) != 1) return 3;
    std::string read;
    std::array<unsigned char, 8> block{};
    // The line typed earlier and the later line feed may come in separate reads, so blocks are
    // joined until four bytes are there.
    while (read.size() < 4) {
      const ReadOutcome outcome = keys.read(block);
      if (outcome.kind != ReadOutcome::Kind::data) return 4;
      read.append(block.begin(), block.begin() + static_cast<long>(outcome.count));
    }
    mode.restore();
    // The first line feed was an Enter and comes back as "\r"; the second was typed in raw mode
    // and stays "\n".
    return read == "go\r\n" ? 0 : 5;
  });
  ::close(master);
  ::close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

TEST(TerminalAttributes, RawInputKeepsNothingOfTheLineDiscipline) {
  // Nearly everything raw input must undo is switched on first, so a flag that is merely left
  // alone shows up.
  termios cooked{};
  cooked.c_iflag = BRKINT | ICRNL | IXON | IXOFF | ISTRIP | INLCR | IGNCR | PARMRK | INPCK | IMAXBEL;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | CREAD;
  cooked.c_cc[VMIN] = 0;
  cooked.c_cc[VTIME] = 5;
  const termios raw = raw_attributes(cooked);
  EXPECT_EQ(raw.c_iflag & (BRKINT | ICRNL | IXON | IXOFF | ISTRIP | INLCR | IGNCR | PARMRK | INPCK), 0U);
  EXPECT_EQ(raw.c_oflag, cooked.c_oflag) << "output processing as found";
  EXPECT_EQ(raw.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0U);
  // The character size is a field of several bits, so it is compared under the CSIZE mask: CS7
  // must be replaced by CS8, and parity must be off.
  EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(raw.c_cflag & CREAD, static_cast<tcflag_t>(CREAD));
  // One byte at least and no timer: a read waits for a key. With the 0 and 5 set above it could
  // return nothing after half a second, which looks like the end of input.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace zobrilla
