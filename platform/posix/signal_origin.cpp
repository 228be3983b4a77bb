// The signal codes of the systems the program is built for, and what each says of a key.
#include "platform/posix/signal_origin.hpp"

#include <csignal>

namespace zobrilla::signals {

// XNU fills si_code with 0 for every caught signal, and OpenBSD with SI_USER, whether a
// process sent it or the terminal raised it.  The portable forms, built on Linux too, take
// the XSI rule, which holds there as well as on NetBSD.
SignalCodes this_system_signal_codes() {
#if defined(__APPLE__) || defined(__OpenBSD__)
  return SignalCodes::same_for_all;
#elif defined(SI_KERNEL) && !defined(ZOBRILLA_PORTABLE_FORMS)
  return SignalCodes::kernel_has_its_own;
#else
  return SignalCodes::senders_have_their_own;
#endif
}

bool may_come_from_a_key(int si_code, SignalCodes codes) {
  switch (codes) {
    case SignalCodes::kernel_has_its_own:
#ifdef SI_KERNEL
      return si_code == SI_KERNEL;
#else
      return true;
#endif
    case SignalCodes::senders_have_their_own:
      return si_code > 0 && si_code != SI_USER && si_code != SI_QUEUE;
    case SignalCodes::same_for_all:
      return true;
  }
  return true;
}

}  // namespace zobrilla::signals
