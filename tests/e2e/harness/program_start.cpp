/*
 * Builds the environment for a program under test and turns a forked child into that program. Of
 * the caller's own environment only three sanitizer variables are passed on, and only when set.
 * become_program sets up session, signals, descriptors and memory limit in that order, then calls
 * execve; if that fails the child ends with status 127.
 */
#include "e2e/harness/program_start.hpp"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace zobrilla::e2e {

std::vector<std::string> program_environment(const Launch& launch) {
  std::vector<std::string> environment{"PATH=/usr/bin:/bin", "TERM=xterm-256color", "LANG=C.UTF-8"};
  std::string preload;
#ifdef ZOBRILLA_ASAN_RUNTIME
  preload = ZOBRILLA_ASAN_RUNTIME;  // the sanitizer's runtime must be the first library loaded
#endif
  if (!launch.frozen_time.empty()) {
    preload += (preload.empty() ? "" : ":") + std::string(ZOBRILLA_FAKETIME_LIBRARY);
    environment.push_back("FAKETIME=" + launch.frozen_time);
    environment.emplace_back("FAKETIME_DONT_FAKE_MONOTONIC=1");  // time-outs still run
  }
  if (!preload.empty()) environment.push_back("LD_PRELOAD=" + preload);
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  environment.insert(environment.end(), launch.extra_environment.begin(), launch.extra_environment.end());
  return environment;
}

void close_all_but(std::vector<int> kept) {
  std::sort(kept.begin(), kept.end());
  unsigned first = 3;
  // `first` is the lowest descriptor not yet dealt with. Kept {7, 4, 4} sorts to 4, 4, 7: 3 is
  // closed, the second 4 is skipped, 5 to 6 are closed, then all from 8 on.
  for (const int fd : kept) {
    if (fd < static_cast<int>(first)) continue;
    if (static_cast<unsigned>(fd) > first) ::close_range(first, static_cast<unsigned>(fd) - 1, 0);
    first = static_cast<unsigned>(fd) + 1;
  }
  ::close_range(first, ~0U, 0);
}

void become_program(const ProgramStart& start, bool own_session) {
  if (own_session) {
    ::setsid();
    // Only a session leader can take a controlling terminal, so this has to follow setsid.
    if (start.controlling_terminal) ::ioctl(start.terminal, TIOCSCTTY, 0);
  }
  // An ignored signal stays ignored across an exec, so each is put back to its default here.
  for (const int number : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGHUP, SIGTERM, SIGWINCH, SIGCHLD})
    ::signal(number, SIG_DFL);
  // The signal mask also survives the exec; a signal left blocked would never reach the program.
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::dup2(start.input, STDIN_FILENO);
  ::dup2(start.output, STDOUT_FILENO);
  ::dup2(start.error, STDERR_FILENO);
  ::close_range(3, ~0U, 0);
  // The pointers borrow the strings in `start`, which must stay unchanged until the exec.
  std::vector<char*> environment;
  for (const std::string& entry : start.environment) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  char* arguments[] = {const_cast<char*>(start.path.c_str()), nullptr};
  if (start.address_space_limit != 0) {
    // Last before the exec: the child itself allocates nothing more.
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    // Only the soft limit changes; the hard limit is written back as read.
    limit.rlim_cur = start.address_space_limit;
    ::setrlimit(RLIMIT_AS, &limit);
  }
  ::execve(start.path.c_str(), arguments, environment.data());
  ::_exit(127);
}

}  // namespace zobrilla::e2e
