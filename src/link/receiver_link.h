#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "link/receiver_profile.h"
#include "platform/device_error.h"
#include "platform/platform.h"

namespace civ {

class TransceiveListener;

// The controller's one serial channel. It is reopened before every status
// request (which discards stale input) and handed to the terminal port while
// the terminal link lasts.
//
// The line is taken, not shared: a job that sends several frames in a row
// (a program run, a clear run, a block load, the scan, a status read with
// its two gatherings, the terminal link, a backup) holds the line guard for
// its whole length, and whoever would use the line between jobs (a network
// client's set, the receiver's own transceive frames) first asks lineFree().
//
// The receiver's own frames are heard whenever nobody else reads the port:
// its listener is armed after every reopen and status read and when the
// line comes free, and takes what is waiting before a reopen discards it.
class ReceiverLink {
 public:
  explicit ReceiverLink(const ReceiverProfile& profile) : profile_(&profile) {}

  // The receiver at the other end: frames and answers derive from it.
  const ReceiverProfile& profile() const { return *profile_; }

  // Holds the line for as long as it lives; guards nest.
  class LineGuard {
   public:
    explicit LineGuard(ReceiverLink& link) : link_(link) { ++link_.lineHolds_; }
    ~LineGuard() {
      if (--link_.lineHolds_ == 0) link_.LineFreed();
    }
    LineGuard(const LineGuard&) = delete;
    LineGuard& operator=(const LineGuard&) = delete;

   private:
    ReceiverLink& link_;
  };
  bool lineFree() const { return lineHolds_ == 0; }

  // A client's set or read that runs between the steps of the wait, rather
  // than inside one, holds the line with a guard of its own and leaves
  // `stop` here between its steps: whoever else reaches for the port first
  // (an operator's frame, a reopen, a close) has it stopped there, so that
  // the two never read or write the line at once. The holder takes it back
  // (ClearBackgroundHold) before each step of its own.
  void SetBackgroundHold(std::function<void()> stop) { backgroundStop_ = std::move(stop); }
  void ClearBackgroundHold() { backgroundStop_ = nullptr; }

  // Hears the receiver's own frames through `listener` from now on; null
  // hears nothing (a headless job, whose reads take every byte).
  void Listen(TransceiveListener* listener) { listener_ = listener; }
  // Arms the listener on the open port, replacing whatever was armed.
  void ListenAgain();
  TransceiveListener* listener() const { return listener_; }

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
  // Once the operator has said a failed port is put right: a device chosen
  // because ./COMn did not exist gives way to ./COMn if that name exists
  // now. A ./COMn once chosen is kept, even if the name has gone.
  void LookAgainAtPortName(Platform& platform);
  bool failed() const { return failed_; }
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
  // Waits, at most a second, until what was written since the last drain
  // has crossed the line (SerialPort::OutputDrainedAt): on an adapter whose
  // queue reads empty at once too, so that no echo of it is still to come.
  void Drain(Platform& platform);
  void LineFreed();
  void StopBackgroundHold();
  // The listener takes what is waiting; false when the port failed.
  bool HearWaiting();
  void ListenerFailed();

  const ReceiverProfile* profile_;
  std::unique_ptr<SerialPort> port_;
  PortChoice choice_;
  bool failed_ = false;
  int lineHolds_ = 0;
  TransceiveListener* listener_ = nullptr;
  std::function<void()> backgroundStop_;
};

// The COM port a port setting names, judged by its value: exactly 1 gives
// COM1 and 2 gives COM2. Any other value (11, 1.2, -1) names none and gives
// 0, which fails to open (DeviceUnavailable).
int ComNumberFor(float portSetting);
// The device a port setting names, chosen when the settings are read.
PortChoice ChoosePort(Platform& platform, float portSetting);

}  // namespace civ
