/*
 * Keeps one process-wide copy of the terminal's settings and gives it back on a crash signal, at
 * exit or on a direct call. ArmCrashRestore fills the copy before setting gArmed;
 * RestoreTerminalNow clears that flag, so the first path to arrive does the work and later ones do
 * nothing until the next arming. The crash handlers are installed separately from the arming.
 */
#include "platform/posix/crash_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace civ::posix {
namespace {

struct SavedTerminal {
  int inputFd = -1;
  termios modes{};
  int inputFlags = 0;
  int outputFd = -1;
  // A fixed array, so the signal handler needs no allocation to reach the bytes.
  char reset[256] = {};
  std::size_t resetLength = 0;
};

SavedTerminal gSaved;
std::atomic<bool> gArmed{false};

constexpr std::array<int, 7> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                              SIGABRT, SIGSYS, SIGTRAP};
std::array<struct sigaction, kCrashSignals.size()> gPrevious{};
bool gHandlersInstalled = false;

void OnCrash(int signalNumber, siginfo_t* info, void*) {
  RestoreTerminalNow();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    // Must come before the return or the raise below, or the signal would enter this handler
    // again.
    if (kCrashSignals[i] == signalNumber) ::sigaction(signalNumber, &gPrevious[i], nullptr);
  }
  // A fault from the processor comes back when the instruction runs again,
  // now to the previous handler with its true details; a sent signal, and a
  // trap or a refused system call, which do not come back, are sent again.
  const bool faulting = signalNumber == SIGSEGV || signalNumber == SIGBUS ||
                        signalNumber == SIGFPE || signalNumber == SIGILL;
  const bool fromProcessor = info != nullptr && info->si_code > 0 && faulting;
  if (!fromProcessor) ::raise(signalNumber);
}

void RestoreAtExit() {
  RestoreTerminalNow();
}

}  // namespace

void ArmCrashRestore(int inputFd, const termios& modes, int inputFlags, int outputFd,
                     std::string_view reset) {
  // Disarmed while the fields change, so a signal arriving midway does not use a half-filled copy.
  gArmed = false;
  gSaved.inputFd = inputFd;
  gSaved.modes = modes;
  gSaved.inputFlags = inputFlags;
  gSaved.outputFd = outputFd;
  gSaved.resetLength = std::min(reset.size(), sizeof gSaved.reset - 1);
  std::memcpy(gSaved.reset, reset.data(), gSaved.resetLength);
  // The local static registers the exit hook once, however often the terminal is armed.
  static const bool atExitRegistered = std::atexit(RestoreAtExit) == 0;
  (void)atExitRegistered;
  gArmed = true;
}

void DisarmCrashRestore() {
  gArmed = false;
}

void RestoreTerminalNow() {
  if (!gArmed.exchange(false)) return;
  std::size_t written = 0;
  while (written < gSaved.resetLength) {
    const ssize_t n =
        ::write(gSaved.outputFd, gSaved.reset + written, gSaved.resetLength - written);
    // Stops on an error instead of looping; the modes and flags are still put back.
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::tcsetattr(gSaved.inputFd, TCSANOW, &gSaved.modes);
  ::fcntl(gSaved.inputFd, F_SETFL, gSaved.inputFlags);
}

void InstallCrashHandlers() {
  // A second install would save OnCrash as its own previous action.
  if (gHandlersInstalled) return;
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  sigemptyset(&action.sa_mask);
  // SA_NODEFER leaves the signal unblocked inside the handler, so the raise there takes effect at
  // once.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    ::sigaction(kCrashSignals[i], &action, &gPrevious[i]);
  }
  gHandlersInstalled = true;
}

void RemoveCrashHandlers() {
  if (!gHandlersInstalled) return;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    ::sigaction(kCrashSignals[i], &gPrevious[i], nullptr);
  }
  gHandlersInstalled = false;
}

}  // namespace civ::posix
