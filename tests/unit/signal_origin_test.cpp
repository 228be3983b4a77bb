// How each system's signal codes tell a key typed at the terminal from a signal that a
// process sent, and that this build's rule reads the codes this kernel really gives.
#include "platform/posix/signal_origin.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "unit/child_process.hpp"

namespace zobrilla {
namespace {

using signals::may_come_from_a_key;
using signals::SignalCodes;

// The codes as Linux gives them: SI_USER (kill) 0, SI_QUEUE (sigqueue) -1, SI_TKILL (raise)
// -6, SI_KERNEL (the terminal) 0x80; and 32767, NetBSD's SI_NOINFO for the terminal's.
TEST(SignalCodes, TellAKeyFromAProcessAsTheSystemDoes) {
  constexpr int netbsd_terminal = 32767;
  const struct {
    SignalCodes codes;
    int code;
    bool from_a_key;
  } cases[] = {
      {SignalCodes::kernel_has_its_own, SI_KERNEL, true},
      {SignalCodes::kernel_has_its_own, SI_USER, false},
      {SignalCodes::kernel_has_its_own, SI_QUEUE, false},
      {SignalCodes::kernel_has_its_own, SI_TKILL, false},
      {SignalCodes::kernel_has_its_own, netbsd_terminal, false},
      {SignalCodes::senders_have_their_own, SI_KERNEL, true},
      {SignalCodes::senders_have_their_own, netbsd_terminal, true},
      {SignalCodes::senders_have_their_own, SI_USER, false},
      {SignalCodes::senders_have_their_own, SI_QUEUE, false},
      {SignalCodes::senders_have_their_own, SI_TKILL, false},
      {SignalCodes::senders_have_their_own, -60, false},  // SI_ASYNCNL, and any other of a process
      {SignalCodes::same_for_all, 0, true},
      {SignalCodes::same_for_all, SI_USER, true},
      {SignalCodes::same_for_all, SI_KERNEL, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(may_come_from_a_key(c.code, c.codes), c.from_a_key)
        << "rule " << static_cast<int>(c.codes) << ", code " << c.code;
  }
}

std::atomic<int> caught_code{0};
extern "C" void note_code(int, siginfo_t* info, void*) { caught_code.store(info->si_code); }

// This build's rule over the codes of real signals: raise(), kill() and sigqueue() come from a
// process, a Ctrl+C typed at a pseudo-terminal from a key.
TEST(SignalCodes, ThisBuildsRuleReadsTheKernelsOwnCodes) {
  const SignalCodes codes = signals::this_system_signal_codes();
  if (codes == SignalCodes::same_for_all) GTEST_SKIP() << "this system's codes tell nothing";
  const int status = testing::status_of_child([codes] {
    struct sigaction action {};
    action.sa_sigaction = note_code;
    action.sa_flags = SA_SIGINFO;
    ::sigaction(SIGINT, &action, nullptr);
    std::raise(SIGINT);
    if (may_come_from_a_key(caught_code.load(), codes)) return 1;
    ::kill(::getpid(), SIGINT);
    if (may_come_from_a_key(caught_code.load(), codes)) return 2;
    ::sigqueue(::getpid(), SIGINT, sigval{});
    if (may_come_from_a_key(caught_code.load(), codes)) return 3;
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return 4;
    ::ioctl(terminal, TIOCSCTTY, 0);  // the child's session: its group is the foreground
    caught_code.store(0);
    if (::write(master, "\x03x\n", 3) != 3) return 5;
    pollfd line{terminal, POLLIN, 0};  // once the line can be read, the key has raised its signal
    if (::poll(&line, 1, 5000) != 1) return 6;
    return may_come_from_a_key(caught_code.load(), codes) ? 0 : 7;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace
}  // namespace zobrilla
