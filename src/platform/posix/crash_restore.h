#pragma once

#include <termios.h>

#include <string_view>

namespace civ::posix {

// The terminal's last line of defence, for the exits where no destructor
// runs: a crash signal, a forced end, exit() from deep inside. Holds a copy
// of the modes to give back and a fixed byte sequence that takes the
// terminal out of full-screen mode, all usable from a signal handler.

// Remembers what to restore. `reset` is cut at 255 bytes.
void ArmCrashRestore(int inputFd, const termios& modes, int inputFlags, int outputFd,
                     std::string_view reset);
void DisarmCrashRestore();

// Async-signal-safe: writes the reset sequence and puts the modes and the
// descriptor flags back, once; does nothing when not armed.
void RestoreTerminalNow();

// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP restore the terminal, then go on
// to the action they had before (the default: a core dump).
void InstallCrashHandlers();
void RemoveCrashHandlers();

}  // namespace civ::posix
