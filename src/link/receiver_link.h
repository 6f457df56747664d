#pragma once

#include <memory>

#include "platform/platform.h"

namespace civ {

// The controller's one serial channel. It is reopened before every status
// request (which discards stale input) and handed to the terminal port while
// the terminal link lasts.
class ReceiverLink {
 public:
  // Closes the port it has, if any, and opens the chosen device of COM1 or
  // COM2. Opening flushes the input.
  void Open(Platform& platform, const PortChoice& port);
  // What closing and opening the port again stands for: what was written
  // has left the line, nothing old is waiting, no notification is armed.
  // A healthy port is kept for it, with its lock, so that no other program
  // can take the device in between. A port that failed (MarkFailed) or whose
  // device is gone is closed and the device last opened is opened afresh:
  // the same device, even when its name has since come to mean another one;
  // a device that is no longer the one opened first is refused
  // (DeviceChangedError).
  void Reopen(Platform& platform);
  // Open, for a device this link had before (the receiver's, after the
  // terminal link): refused as Reopen refuses a device that changed.
  void OpenAgain(Platform& platform, const PortChoice& port) { OpenPort(platform, port, true); }
  // A device error on the port: the next Reopen opens it afresh.
  void MarkFailed() { failed_ = true; }
  // Waits (at most a second) for what was written to leave the line, then
  // closes.
  void Close(Platform& platform);
  bool isOpen() const { return port_ != nullptr; }
  // The device it was last opened on.
  const PortChoice& choice() const { return choice_; }
  // Throws DeviceError (BadFileNameOrNumber) when the link is not open.
  SerialPort& port();

 private:
  void OpenPort(Platform& platform, const PortChoice& port, bool again);
  // Waits, at most a second, for what was written to leave the line.
  void Drain(Platform& platform);

  std::unique_ptr<SerialPort> port_;
  PortChoice choice_;
  bool failed_ = false;
};

// "COM" and the last character of the setting's NumberText: 1 gives COM1,
// 2 gives COM2. Any other port fails to open (DeviceUnavailable).
int ComNumberFor(float portSetting);
// The device a port setting names, chosen when the settings are read.
PortChoice ChoosePort(Platform& platform, float portSetting);

}  // namespace civ
