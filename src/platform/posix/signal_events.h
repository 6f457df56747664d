#pragma once

namespace civ::posix {

// Records the signals the program acts on. The handlers only set a flag and
// write a byte to a pipe whose read end the waiting call polls; the wait
// loop does the work. Only one may exist at a time; while it does, every
// signal whose default action ends the program (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGUSR1, SIGALRM, SIGXFSZ, the real-time ones, ...; not the
// crashes, which crash_restore catches) is caught as an ending signal,
// SIGWINCH, SIGTSTP and SIGCONT are caught, SIGPIPE is ignored, and the
// previous actions come back when it goes.
class SignalEvents {
 public:
  SignalEvents();
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // Readable whenever something was recorded and not yet taken.
  int wakeFd() const { return wakeRead_; }

  struct Pending {
    int terminateSignal = 0;  // the first ending signal, 0 for none
    bool resized = false;
    bool suspendAsked = false;
    bool continued = false;
  };
  // What was recorded since the last Take.
  Pending Take();

  // Stops the process as SIGTSTP does by default; returns once it is
  // continued.
  void StopProcess();

 private:
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

// Ends the program by the signal that asked for its end, once the terminal
// is given back: its parent sees it ended by that signal (with the core dump
// SIGQUIT asks for). Returns the shell's status for it should the signal not
// end the program.
int EndBySignal(int signalNumber);

}  // namespace civ::posix
