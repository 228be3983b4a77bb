// Files and pipes as the standard streams of the Windows edition, and the console's modes.
#include "platform/windows/handle_streams.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/console_modes.hpp"

namespace zobrilla {
namespace {

// A pipe's two ends, closed with it.
struct Pipe {
  Pipe() { ::CreatePipe(&read_end, &write_end, nullptr, 0); }
  ~Pipe() {
    close_read_end();
    close_write_end();
  }
  // Clearing the handle lets a test close an end early and the destructor run the same function
  // again without closing it twice.
  void close_read_end() {
    if (read_end != nullptr) ::CloseHandle(read_end);
    read_end = nullptr;
  }
  void close_write_end() {
    if (write_end != nullptr) ::CloseHandle(write_end);
    write_end = nullptr;
  }
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
};

// A file of the test's own, deleted when it is closed.
struct TemporaryFile {
  TemporaryFile() {
    // GetTempFileNameW, given 0 as its number, picks an unused name and creates an empty file
    // under it. The open below therefore meets an existing file, which CREATE_ALWAYS accepts and
    // empties.
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"zob", 0, path);
    handle = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  }
  ~TemporaryFile() { ::CloseHandle(handle); }
  // Writing and reading through one handle share one file position, so after a write it has to go
  // back to 0 before the bytes can be read.
  void rewind() { ::SetFilePointer(handle, 0, nullptr, FILE_BEGIN); }
  wchar_t path[MAX_PATH];
  HANDLE handle;
};

// The block of three bytes makes longer input take several reads, so joins between reads are
// covered too. Any outcome other than data stops the loop, a fault as well as the end, and the
// bytes gathered so far are returned.
std::string read_all(ByteSource& source) {
  std::string bytes;
  unsigned char block[3];
  for (;;) {
    const ReadOutcome outcome = source.read(block);
    if (outcome.kind != ReadOutcome::Kind::data) break;
    bytes.append(reinterpret_cast<const char*>(block), outcome.count);
  }
  return bytes;
}

// A stream in text mode would turn \r\n into \n and take 0x1a for the end of the input; here both
// have to arrive as they were written.
TEST(HandleStreams, BytesGoThroughAPipeUntranslated) {
  Pipe pipe;
  HandleSink sink(pipe.write_end);
  EXPECT_EQ(sink.write("one\r\ntwo\n\x1a\0three"), std::nullopt);
  // While a write end is open, a read of the drained pipe waits for more, so `read_all` would not
  // return.
  pipe.close_write_end();
  HandleSource source(pipe.read_end);
  EXPECT_EQ(read_all(source), std::string("one\r\ntwo\n\x1a", 10));
}

TEST(HandleStreams, APipeWhoseWriterHasGoneEnds) {
  Pipe pipe;
  pipe.close_write_end();
  HandleSource source(pipe.read_end);
  unsigned char block[4];
  EXPECT_EQ(source.read(block).kind, ReadOutcome::Kind::end);
}

// Windows reports a write to such a pipe as ERROR_NO_DATA or ERROR_BROKEN_PIPE; the table of
// errors below sorts both under `unit_missing`.
TEST(HandleStreams, APipeWhoseReaderHasGoneIsAMissingUnit) {
  Pipe pipe;
  pipe.close_read_end();
  HandleSink sink(pipe.write_end);
  EXPECT_EQ(sink.write("lost"), DeviceFault::unit_missing);
}

TEST(HandleStreams, ABreakEndsTheWaitForAnEmptyPipe) {
  Pipe pipe;
  // The event is manual-reset and starts out signalled, so the first read finds the break already
  // there. It stays signalled until it is reset, which has to happen before the second read can
  // bring data.
  const HANDLE break_event = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HandleSource source(pipe.read_end, break_event);
  unsigned char block[4];
  EXPECT_EQ(source.read(block).kind, ReadOutcome::Kind::interrupted);
  ::ResetEvent(break_event);
  HandleSink(pipe.write_end).write("x");
  EXPECT_EQ(source.read(block).kind, ReadOutcome::Kind::data);
  ::CloseHandle(break_event);
}

// The write end stays open throughout, so false means that the pipe is empty, not that it has
// ended. The wait of 20 ms runs out; the one of 0 only looks.
TEST(HandleStreams, APipeIsReadableOnceBytesAreThere) {
  Pipe pipe;
  HandleSource source(pipe.read_end);
  EXPECT_FALSE(source.readable_within(std::chrono::milliseconds{0}));
  EXPECT_FALSE(source.readable_within(std::chrono::milliseconds{20}));
  HandleSink(pipe.write_end).write("x");
  EXPECT_TRUE(source.readable_within(std::chrono::milliseconds{0}));
}

TEST(HandleStreams, AFileGoesBackOverTheBytesNotTaken) {
  TemporaryFile file;
  HandleSink(file.handle).write("first\rsecond\r");
  file.rewind();
  HandleSource source(file.handle);
  unsigned char block[64];
  const ReadOutcome outcome = source.read(block);
  ASSERT_EQ(outcome.kind, ReadOutcome::Kind::data);
  ASSERT_EQ(outcome.count, 13u);
  // Thirteen bytes were read, six of "first\r" and seven of "second\r". Giving seven back puts the
  // file position at 6, where the next read begins.
  source.unread(7);  // "second\r" was not taken
  EXPECT_EQ(read_all(source), "second\r");
}

TEST(HandleStreams, AnEmptyFileEndsAtOnce) {
  TemporaryFile file;
  HandleSource source(file.handle);
  unsigned char block[4];
  EXPECT_EQ(source.read(block).kind, ReadOutcome::Kind::end);
}

// NUL is a character device just as the console is, so the type of the handle alone cannot tell
// them apart. A null or invalid handle has to be answered with false too.
TEST(HandleStreams, FilesAndPipesAreNotTheConsole) {
  Pipe pipe;
  TemporaryFile file;
  const HANDLE null_device = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(is_console(pipe.read_end));
  EXPECT_FALSE(is_console(file.handle));
  EXPECT_FALSE(is_console(null_device));
  EXPECT_FALSE(is_console(nullptr));
  EXPECT_FALSE(is_console(INVALID_HANDLE_VALUE));
  ::CloseHandle(null_device);
}

TEST(DeviceFaults, WindowsErrorsSortIntoTheKinds) {
  // An empty `fault` means that the error is not a device fault at all, as with the two codes for
  // a full disk. The last two rows show errors without a kind of their own falling to `other`.
  const struct {
    DWORD error;
    std::optional<DeviceFault> fault;
  } rows[] = {
      {ERROR_DISK_FULL, std::nullopt},
      {ERROR_HANDLE_DISK_FULL, std::nullopt},
      {ERROR_WRITE_PROTECT, DeviceFault::permission_denied},
      {ERROR_ACCESS_DENIED, DeviceFault::permission_denied},
      {ERROR_LOCK_VIOLATION, DeviceFault::permission_denied},
      {ERROR_SHARING_VIOLATION, DeviceFault::permission_denied},
      {ERROR_BAD_UNIT, DeviceFault::unit_missing},
      {ERROR_INVALID_HANDLE, DeviceFault::unit_missing},
      {ERROR_NO_DATA, DeviceFault::unit_missing},
      {ERROR_BROKEN_PIPE, DeviceFault::unit_missing},
      {ERROR_OUT_OF_PAPER, DeviceFault::out_of_paper},
      {ERROR_WRITE_FAULT, DeviceFault::write_fault},
      {ERROR_SEM_TIMEOUT, DeviceFault::device_not_ready},
      {ERROR_NOT_READY, DeviceFault::disk_not_ready},
      {ERROR_UNRECOGNIZED_MEDIA, DeviceFault::unknown_medium},
      {ERROR_CRC, DeviceFault::other},
      {ERROR_GEN_FAILURE, DeviceFault::other},
  };
  for (const auto& row : rows) EXPECT_EQ(device_fault_of_error(row.error), row.fault) << "error " << row.error;
}

TEST(ConsoleModes, TheRunReadsKeyEventsWithCtrlCAsAKey) {
  // The modes found are the ones to be cleared mixed with ones to be kept. Processed input has to
  // go for Ctrl+C to arrive as a key; line, echo, mouse and VT input go as well. Insert and quick
  // edit are the user's settings and stay, with the extended flag that quick edit depends on.
  // Window input is added, since without it the console reports no resize.
  const DWORD found = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                      ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS |
                      ENABLE_VIRTUAL_TERMINAL_INPUT;
  EXPECT_EQ(run_input_mode(found), ENABLE_WINDOW_INPUT | ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS);
  EXPECT_EQ(run_input_mode(0), DWORD{ENABLE_WINDOW_INPUT});
}

// What was found stays set and two flags are added. With the second, a line feed moves down
// without also returning to the first column.
TEST(ConsoleModes, TheRunWritesVtSequences) {
  EXPECT_EQ(run_output_mode(ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT),
            ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                DISABLE_NEWLINE_AUTO_RETURN);
}

// The code page belongs to the console and not to either handle, so it could change even with both
// handles null. It is compared after each of the two calls.
TEST(ConsoleModes, WithoutAConsoleNothingIsChanged) {
  ConsoleModes modes(nullptr, nullptr);
  const UINT code_page = ::GetConsoleOutputCP();
  modes.switch_off();
  EXPECT_EQ(::GetConsoleOutputCP(), code_page);
  modes.restore();
  EXPECT_EQ(::GetConsoleOutputCP(), code_page);
}

}  // namespace
}  // namespace zobrilla
