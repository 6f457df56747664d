#pragma once

#include "platform/clock.h"
#include "platform/posix/deadline_timer.h"
#include "platform/serial_port.h"

namespace civ::posix {

class PosixDisplay;
class PosixKeyboard;
class SignalEvents;
class TerminalSession;

// What the clock's wait watches besides the serial ports; any may be absent.
struct ClockWatch {
  PosixKeyboard* keyboard = nullptr;    // typed keys end a key wait
  TerminalSession* terminal = nullptr;  // its signals; suspended on ^Z, resized on SIGWINCH
  SignalEvents* signals = nullptr;      // the signals to watch when there is no terminal
  PosixDisplay* display = nullptr;      // redrawn whole after a resize or a stop
};

// The real clock. Block sleeps in ppoll(2) on the descriptors of the
// registry's watched sources (the signal pipe, the terminal for a key wait,
// every serial port whose notification is armed and idle, the sockets) and a
// timer set at the deadline. A signal that ends the program makes it throw
// Terminated. Constructing it registers the ports, the keys and the signals.
class PosixClock : public Clock {
 public:
  explicit PosixClock(SerialPorts& ports, ClockWatch watch = {});
  PosixClock(const PosixClock&) = delete;
  PosixClock& operator=(const PosixClock&) = delete;

  Micros Now() override;
  LocalDateTime LocalNow() override;
  void Block(Micros deadline, bool wakeOnKey) override;

 private:
  SignalEvents* Signals() const;
  // Throws Terminated for an ending signal; true when the screen must be
  // shown again.
  bool ActOnSignals();

  // The terminal's keys: pumped into the keyboard's queue when typed.
  struct KeySource : WaitSource {
    PosixKeyboard* keyboard = nullptr;
    bool InputWaiting() override;
    PollHandle pollHandle() const override;
  };
  // The signal pipe, whose handler acts on what the signals recorded.
  struct SignalSource : WaitSource {
    const PosixClock* clock = nullptr;
    bool WantsWake() const override { return clock->Signals() != nullptr; }
    bool InputWaiting() override;
    PollHandle pollHandle() const override;
  };

  ClockWatch watch_;
  DeadlineTimer timer_;
  KeySource keys_;
  SignalSource signals_;
  Watch keysWatch_;
  Watch signalsWatch_;
};

}  // namespace civ::posix
