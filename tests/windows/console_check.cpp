// Runs a program in this console and reports whether it gave the console back as it found
// it: the input mode, the output mode and the output code page, before and after.
//
//   console_check.exe REPORT PROGRAM [TRANSCRIPT]
//
// REPORT gets one line: "same" or "changed", and the values before and after.  With
// TRANSCRIPT, the program's standard output goes to that file, its input staying the console.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct ConsoleState {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  UINT output_code_page = 0;

  bool operator==(const ConsoleState&) const = default;
};

ConsoleState console_state() {
  ConsoleState state;
  ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &state.input_mode);
  const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  ::GetConsoleMode(screen, &state.output_mode);
  ::CloseHandle(screen);
  state.output_code_page = ::GetConsoleOutputCP();
  return state;
}

HANDLE inheritable_file(const wchar_t* path) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
}

bool run(const wchar_t* program, const wchar_t* transcript) {
  STARTUPINFOW start{};
  start.cb = sizeof start;
  HANDLE output = nullptr;
  if (transcript != nullptr) {
    output = inheritable_file(transcript);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = output;
    start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  }
  std::wstring command = std::wstring(L"\"") + program + L"\"";
  PROCESS_INFORMATION process{};
  if (::CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process) == 0) {
    return false;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (output != nullptr) ::CloseHandle(output);
  return true;
}

// A break typed for the program reaches every process of the console: this one lives on.
BOOL WINAPI outlive_breaks(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  ::SetConsoleCtrlHandler(outlive_breaks, TRUE);
  // A code page other than UTF-8, so that a change would show.
  ::SetConsoleOutputCP(437);
  const ConsoleState before = console_state();
  const bool ran = run(argv[2], argc > 3 ? argv[3] : nullptr);
  const ConsoleState after = console_state();
  FILE* report = _wfopen(argv[1], L"w");
  if (report == nullptr) return 2;
  std::fprintf(report, "%s input %lx %lx output %lx %lx code page %u %u\n",
               !ran ? "not-run" : before == after ? "same" : "changed", before.input_mode, after.input_mode,
               before.output_mode, after.output_mode, before.output_code_page, after.output_code_page);
  std::fclose(report);
  return 0;
}
