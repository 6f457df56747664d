#pragma once

#include "platform/platform.h"
#include "platform/posix/curses_key_reader.h"
#include "platform/posix/curses_surface.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_display.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/posix_network.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/posix/posix_speaker.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminated.h"

namespace civ::posix {

// The real machine: the user's terminal taken over and the seven services on
// it. Constructing it takes the terminal (throwing DeviceError when there is
// none); destroying it, or RestoreTerminal, gives it back.
//
//   civ::posix::PosixPlatform machine;
//   int status = civ::RunController(machine.platform());
class PosixPlatform {
 public:
  PosixPlatform();
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  Platform& platform() { return platform_; }

  // Gives the terminal back now, so that a report can go to stderr; safe to
  // call again. The services stay usable, but nothing is shown or read.
  void RestoreTerminal() { terminal_.Restore(); }

 private:
  TerminalSession terminal_;
  CursesSurface surface_;
  PosixDisplay display_;
  CursesKeyReader keyReader_;
  PosixKeyboard keyboard_;
  PosixSpeaker speaker_;
  PosixFiles files_;
  PosixSerialPorts serialPorts_;
  PosixNetwork network_;
  PosixClock clock_;
  Platform platform_;
};

}  // namespace civ::posix
