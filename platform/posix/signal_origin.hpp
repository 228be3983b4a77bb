// Whether a caught signal may have been raised by a key typed at the terminal, as far as the
// system's si_code can tell that from a signal sent by a process (kill, raise, sigqueue).
#pragma once

namespace zobrilla::signals {

// How a system fills si_code for a signal that is not a fault or a child's news.
enum class SignalCodes {
  // The kernel's own signals, those of the terminal's keys among them, carry SI_KERNEL
  // (Linux; FreeBSD since 7).
  kernel_has_its_own,
  // A process's signal carries SI_USER, SI_QUEUE or a code at or below zero, as XSI
  // describes; the kernel's carry another (NetBSD's SI_NOINFO; Linux's SI_KERNEL too).
  senders_have_their_own,
  // Every caught signal carries the same code: 0 on macOS, SI_USER on OpenBSD.
  same_for_all,
};

// The way of the system the program was built for.
SignalCodes this_system_signal_codes();

// True for a signal whose code `si_code` says the kernel raised it, and for every signal
// where the codes cannot tell: a key must never end the program, while a signal from
// outside may be taken for a key.
bool may_come_from_a_key(int si_code, SignalCodes codes);

}  // namespace zobrilla::signals
