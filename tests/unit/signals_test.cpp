#include "platform/posix/signals.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/posix/terminal_mode.hpp"
#include "unit/child_process.hpp"

namespace zobrilla {
namespace {

using testing::status_of_child;

std::string readable_now(int fd) {
  std::string bytes;
  char block[256];
  for (pollfd entry{fd, POLLIN, 0}; ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

// An interrupt is a break that the line editor takes in its turn, unless the keyboard's
// terminal is raw: its keys raise none then, so the interrupt comes from outside and ends
// the program, with the terminal's attributes put back.
TEST(Interrupt, IsABreakUnlessTheKeyboardRaisesNoSignals) {
  const struct {
    const char* guarded;
    termios (*wanted)(const termios&);
    bool ends_the_program;
  } cases[] = {
      {"nothing", nullptr, false},
      {"the display's terminal, quiet", quiet_attributes, false},
      {"the keyboard's terminal, raw", raw_attributes, true},
  };
  for (const auto& c : cases) {
    int master = -1;
    int terminal = -1;
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    termios found{};
    ::tcgetattr(terminal, &found);
    const int status = status_of_child([&] {
      signals::take_in_hand();
      if (c.wanted != nullptr) {
        const termios wanted = c.wanted(found);
        signals::guard_terminal(terminal, found, wanted);
        ::tcsetattr(terminal, TCSANOW, &wanted);
      }
      std::raise(SIGINT);
      return signals::take_pending_break() && !signals::take_pending_break() ? 0 : 1;
    });
    termios after{};
    ::tcgetattr(terminal, &after);
    ::close(master);
    ::close(terminal);
    if (c.ends_the_program) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << c.guarded << ": wait status " << status;
      EXPECT_EQ(after.c_lflag, found.c_lflag) << c.guarded;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.guarded << ": wait status " << status;
    }
  }
}

// While a stop hands the raw keyboard's terminal over, the terminal has its own modes and
// its keys raise their signals: Ctrl+C is then the break, and Ctrl+\ (a key the program
// takes as the Right arrow) is lost; neither ends the program, as the same signals sent from
// outside do.
TEST(KeySignals, WhileTheTerminalHasItsOwnModesKillNothing) {
  const struct {
    const char* key;
    std::string_view typed;
    bool breaks;
  } cases[] = {{"Ctrl+C", "\x03", true}, {"Ctrl+backslash", "\x1c", false}};
  for (const auto& c : cases) {
    const int status = status_of_child([&] {
      int master = -1;
      int terminal = -1;
      if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return 1;
      ::ioctl(terminal, TIOCSCTTY, 0);  // the child's session: its group is the foreground
      termios found{};
      ::tcgetattr(terminal, &found);
      signals::take_in_hand();
      signals::guard_terminal(terminal, found, raw_attributes(found));
      ::tcsetattr(terminal, TCSANOW, &found);  // the modes given back, as a stop does
      // The key, then a line behind it: once the line can be read, the key has raised its signal.
      const std::string typed = std::string(c.typed) + "x\n";
      if (::write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) return 2;
      pollfd line{terminal, POLLIN, 0};
      if (::poll(&line, 1, 5000) != 1) return 3;
      return signals::take_pending_break() == c.breaks ? 0 : 4;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.key << ": wait status " << status;
  }
}

// The terminal held by a display with the underline cursor, its bytes going to a pipe.
struct HeldDisplay {
  HeldDisplay() {
    ::pipe(ends);
    hand_over.note(true, CursorShape::underline);
  }
  ~HeldDisplay() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  int ends[2]{-1, -1};
  VtHandOver hand_over;
};

// What gives the keyboard's Alt keys back and asks for them again, on the display's pipe.
constexpr std::string_view alt_keys_given_back = "<alt given back>";
constexpr std::string_view alt_keys_taken_up = "<alt asked>";

// A stop gives the display and the Alt keys back, and going on takes both up again.
TEST(Stop, WaitsForTheEndOfAWholeWrite) {
  HeldDisplay display;
  const int status = status_of_child([&] {
    signals::take_in_hand();
    signals::set_display_terminal(display.ends[1], &display.hand_over);
    signals::guard_alt_keys(display.ends[1], alt_keys_given_back, alt_keys_taken_up);
    const std::string around_a_stop = std::string(display.hand_over.given_back()) + std::string(alt_keys_given_back) +
                                      std::string(alt_keys_taken_up);
    {
      const signals::WholeWrite whole;
      std::raise(SIGTSTP);
      if (!readable_now(display.ends[0]).empty()) return 1;  // given back in the middle of the write
    }
    if (readable_now(display.ends[0]) != around_a_stop) return 2;
    std::raise(SIGTSTP);  // between writes: at once
    return readable_now(display.ends[0]) == around_a_stop ? 0 : 3;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

// A resize and a continue are noted for the console, which follows them when it can: a wait
// for the keyboard's terminal ends for one that came before it or comes during it; a wait
// for another stream does not.  Without a display there is nothing to follow.
TEST(DisplayEvents, AreNotedAndEndAWaitForTheKeyboard) {
  HeldDisplay display;
  const int status = status_of_child([&] {
    signals::take_in_hand();
    std::raise(SIGWINCH);
    if (signals::display_events_pending()) return 1;
    signals::set_display_terminal(display.ends[1], &display.hand_over);
    std::raise(SIGWINCH);
    std::raise(SIGCONT);
    const signals::DisplayEvents both = signals::take_display_events();
    if (!both.resized || !both.continued || signals::display_events_pending()) return 2;
    int keys[2];
    if (::pipe(keys) != 0) return 3;
    std::raise(SIGWINCH);
    if (signals::wait_until_readable(keys[0], true) != signals::Wait::interrupted) return 4;
    if (!signals::take_display_events().resized) return 5;
    const pthread_t waiting = ::pthread_self();
    std::thread resizer([waiting] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::pthread_kill(waiting, SIGWINCH);
    });
    const signals::Wait during = signals::wait_until_readable(keys[0], true);
    resizer.join();
    if (during != signals::Wait::interrupted || !signals::take_display_events().resized) return 6;
    std::raise(SIGWINCH);
    if (::write(keys[1], "k", 1) != 1) return 7;
    return signals::wait_until_readable(keys[0], false) == signals::Wait::readable ? 0 : 8;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

TEST(Termination, GivesTheDisplayAndTheAltKeysBackAndDiesByItsSignal) {
  HeldDisplay display;
  const int status = status_of_child([&] {
    signals::take_in_hand();
    signals::set_display_terminal(display.ends[1], &display.hand_over);
    signals::guard_alt_keys(display.ends[1], alt_keys_given_back, alt_keys_taken_up);
    std::raise(SIGTERM);
    return 0;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
  EXPECT_EQ(readable_now(display.ends[0]), std::string(display.hand_over.given_back()) + std::string(alt_keys_given_back));
}

}  // namespace
}  // namespace zobrilla
