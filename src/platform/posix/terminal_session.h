#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "platform/posix/signal_events.h"
#include "platform/posix/undo_stack.h"

namespace civ::posix {

// The standard request (CSI 8 ; rows ; columns t) that asks a terminal window
// to grow to at least 80 x 25, keeping any larger side; nothing when it is
// large enough already.
std::optional<std::string> WindowSizeRequest(int rows, int columns);

// The user's terminal, taken over for the run: its modes and descriptor flags
// saved, the signals caught, curses started on the alternate screen with keys
// unechoed and undelayed. Everything is given back, exactly as found, by
// Restore or the destructor, and by the crash restore on the paths where
// neither runs.
//
// The terminal keeps its signal keys: ^C, ^\ and ^Z send their signals, which
// end or suspend the program cleanly, rather than arriving as keys.
class TerminalSession {
 public:
  // Throws DeviceError when standard input and output are not a terminal or
  // the terminal type is unknown.
  TerminalSession();
  ~TerminalSession() { Restore(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back; safe to call more than once. Afterwards nothing
  // may be drawn or read through curses.
  void Restore();
  bool active() const { return active_; }

  SignalEvents& signals() { return *signals_; }
  // The locale can show Unicode glyphs.
  bool unicode() const { return unicode_; }
  // Colour pair 0 shows light grey on black.
  bool plainIsGreyOnBlack() const { return plainIsGreyOnBlack_; }
  int inputFd() const;

  // Answers ^Z: gives the terminal back, stops, and on continuing takes it
  // again. The caller redraws.
  void Suspend();
  // Takes the terminal's new size after a resize or a return from a stop.
  void FollowResize();
  void RingBell();

 private:
  void StartCurses();
  void AskForRoomOnce();

  bool active_ = false;
  termios savedModes_{};
  int savedFlags_ = 0;
  std::optional<SignalEvents> signals_;
  bool unicode_ = false;
  bool plainIsGreyOnBlack_ = false;
  // Last, so that when the set-up fails half-way its undos run while the
  // members they use still exist.
  UndoStack undo_;
};

}  // namespace civ::posix
