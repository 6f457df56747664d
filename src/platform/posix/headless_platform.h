#pragma once

#include <optional>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_network.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/speaker.h"

namespace civ::posix {

// The real machine without the terminal, for work that prints plain lines
// (the link check): real files, ports and clock; a display that shows
// nothing, no keys, a silent speaker. Works with no terminal at all.
class HeadlessPlatform {
 public:
  // With `signals`, its waits act on the ending signals (Terminated).
  explicit HeadlessPlatform(SignalEvents* signals = nullptr);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& platform() { return platform_; }

 private:
  struct NoKeys : Keyboard {
    bool KeyWaiting() override { return false; }
    std::optional<Key> ReadKey() override { return std::nullopt; }
  };
  struct Silent : Speaker {
    void Tone(int, int) override {}
    void Bell() override {}
  };

  Display display_;
  NoKeys keyboard_;
  Silent speaker_;
  PosixFiles files_;
  PosixSerialPorts serialPorts_;
  PosixNetwork network_;
  PosixClock clock_;
  Platform platform_;
};

}  // namespace civ::posix
