// Bytes written to the terminal per key by the line editor, and by GNU readline (bash's
// prompt) for the same keys in the same 80 x 25 pseudo-terminal.  Keys are sent one write
// each, as a person types; each is counted once the program has fallen quiet.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The silence that marks the end of an answer. A program that paused longer between two writes
// would have the later bytes counted against the next key.
constexpr int quiet_ms = 40;

// A child process on its own pseudo-terminal, owned from construction to destruction. Each group
// of measurements makes a new one, so that text left on the line by one group cannot affect the
// next.
class Program {
 public:
  // Both lists are taken by value because execve wants pointers to writable characters, which
  // point into these strings.
  Program(std::vector<std::string> arguments, std::vector<std::string> environment) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    // In the child the pseudo-terminal is already standard input, output and error. execve
    // searches no PATH, so the first argument must be a full path.
    if (pid_ == 0) {
      std::vector<char*> argv, envp;
      for (auto& argument : arguments) argv.push_back(argument.data());
      for (auto& entry : environment) envp.push_back(entry.data());
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  // SIGKILL cannot be caught or ignored, so the wait that reaps the child does not hang on a
  // program still at its prompt.
  ~Program() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(master_);
  }

  // Reads until nothing has come for a while; the bytes that came.
  std::string settle() {
    std::string got;
    char buffer[4096];
    for (;;) {
      pollfd entry{master_, POLLIN, 0};
      // The timeout starts afresh after every chunk, so a long answer is read whole as long as its
      // gaps stay short.
      if (::poll(&entry, 1, quiet_ms) <= 0) return got;
      const ssize_t count = ::read(master_, buffer, sizeof buffer);
      if (count <= 0) return got;
      got.append(buffer, static_cast<std::size_t>(count));
    }
  }
  // Searches all the output so far, so a text split between two reads is still found. It returns
  // after about five seconds even if the text never came.
  void wait_for(const std::string& text) {
    std::string seen;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (seen.find(text) == std::string::npos && Clock::now() < deadline) seen += settle();
    // Late start-up output is discarded here, so that it is not charged to the first key.
    settle();
  }
  // The bytes written in answer to the keys, each sent on its own.
  std::size_t cost(const std::vector<std::string>& keys) {
    std::size_t bytes = 0;
    for (const auto& key : keys) {
      send(key);
      bytes += settle().size();
    }
    return bytes;
  }
  void send(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) < 0) std::perror("write");
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
};

std::vector<std::string> each(const std::string& characters) {
  std::vector<std::string> keys;
  for (const char c : characters) keys.emplace_back(1, c);
  return keys;
}
std::vector<std::string> repeated(const std::string& key, int times) { return std::vector<std::string>(times, key); }

struct Editor {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  std::string ready;           // what the screen shows at the prompt
  std::string insert_mode_on;  // the key that makes typing insert (nothing for readline)
};

struct Figures {
  double append, fill_last_column, front_overwrite, front_insert, backspace, home, end, left, right, paste;
};

const std::string home_key = "\x1b[H", end_key = "\x1b[F", left_key = "\x1b[D", right_key = "\x1b[C";
// Letters in turn, so that a character moved along shows as a changed cell.
std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t index = 0; index < count; ++index) text.push_back(static_cast<char>('a' + index % 26));
  return text;
}
const std::string line_200 = letters(200);

Figures measure(const Editor& editor) {
  Figures figures{};
  {
    Program program(editor.arguments, editor.environment);
    program.wait_for(editor.ready);
    const int count = 40;
    figures.append = static_cast<double>(program.cost(each(std::string(count, 'a')))) / count - 1.0;  // less the glyph
    // After the two columns of the prompt and 77 characters, the key that fills column 80.
    program.cost(each(std::string(77 - count, 'a')));
    figures.fill_last_column = static_cast<double>(program.cost({"k"}));
  }
  {
    Program program(editor.arguments, editor.environment);
    program.wait_for(editor.ready);
    program.send(line_200);
    program.settle();
    figures.home = static_cast<double>(program.cost({home_key}));
    // Readline has no overwrite: its key is an insert.
    figures.front_overwrite = static_cast<double>(program.cost({"Y"}));
    if (!editor.insert_mode_on.empty()) program.cost({editor.insert_mode_on});
    figures.front_insert = static_cast<double>(program.cost(each("abcde"))) / 5;
    figures.end = static_cast<double>(program.cost({end_key}));
    figures.backspace = static_cast<double>(program.cost(repeated("\x7f", 10))) / 10;
    figures.left = static_cast<double>(program.cost(repeated(left_key, 10))) / 10;
    figures.right = static_cast<double>(program.cost(repeated(right_key, 10))) / 10;
  }
  {
    Program program(editor.arguments, editor.environment);
    program.wait_for(editor.ready);
    const std::string paste(250, 'p');
    figures.paste = static_cast<double>(program.cost({paste})) / static_cast<double>(paste.size());
  }
  return figures;
}

}  // namespace

int main() {
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color", "LANG=C.UTF-8"};
  std::vector<Editor> editors = {
      {"zobrilla", {ZOBRILLA_BINARY}, environment, "begin the generator.", "\x1b[2~"},
  };
  if (::access("/bin/bash", X_OK) == 0) {
    auto readline_environment = environment;
    readline_environment.emplace_back("PS1=? ");
    readline_environment.emplace_back("INPUTRC=/dev/null");
    editors.push_back({"readline", {"/bin/bash", "--norc", "--noprofile", "-i"}, readline_environment, "? ", ""});
  }
  std::printf("bytes written per key, 80 x 25 pseudo-terminal\n");
  std::printf("%-10s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "editor", "append", "col80", "over", "front",
              "bksp", "home", "end", "left", "right", "paste/ch");
  for (const Editor& editor : editors) {
    const Figures f = measure(editor);
    std::printf("%-10s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.2f\n", editor.name, f.append,
                f.fill_last_column, f.front_overwrite, f.front_insert, f.backspace, f.home, f.end, f.left, f.right,
                f.paste);
  }
  std::printf("append: besides the glyph; col80: the key that fills column 80, glyph and move to the next line;\n"
              "over: overwriting the first of 200 characters (readline, which has no overwrite, inserts);\n"
              "front: inserting at the front of a 200-character text; right: over shown characters\n");
  return 0;
}
