#pragma once

#include <memory>

#include "platform/platform.h"

namespace civ {

// The controller's one serial channel. It is closed and opened again before
// every status request (which discards stale input) and handed to the
// terminal port while the terminal link lasts.
class ReceiverLink {
 public:
  // Closes the port it has, if any, and opens the chosen device of COM1 or
  // COM2. Opening flushes the input.
  void Open(Platform& platform, const PortChoice& port);
  // Closes and opens the device last opened again: the same device, even
  // when its name has since come to mean another one.
  void Reopen(Platform& platform) { Open(platform, choice_); }
  // Waits (at most a second) for what was written to leave the line, then
  // closes.
  void Close(Platform& platform);
  bool isOpen() const { return port_ != nullptr; }
  // The device it was last opened on.
  const PortChoice& choice() const { return choice_; }
  // Throws DeviceError (BadFileNameOrNumber) when the link is not open.
  SerialPort& port();

 private:
  std::unique_ptr<SerialPort> port_;
  PortChoice choice_;
};

// "COM" and the last character of the setting's NumberText: 1 gives COM1,
// 2 gives COM2. Any other port fails to open (DeviceUnavailable).
int ComNumberFor(float portSetting);
// The device a port setting names, chosen when the settings are read.
PortChoice ChoosePort(Platform& platform, float portSetting);

}  // namespace civ
