#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/time.h"
#include "platform/wait_source.h"
#include "platform/watch_registry.h"

namespace civ {

class DeviceError;
class SerialPorts;

// The device a COM port stands for. It is chosen once, when the settings are
// read, and every reopen opens that same device: a pulled cable must stay a
// device error, never a quiet switch to another port.
struct PortChoice {
  PortChoice() = default;
  PortChoice(int com, std::string chosenDevice, std::string shown = {})
      : comNumber(com), device(std::move(chosenDevice)), shownAs(std::move(shown)) {}

  int comNumber = 0;
  std::string device;  // what the backend opens; empty when COMn names none
  // How the device was found, for reports: "./COM1 -> /dev/ttyUSB0" or
  // "/dev/ttyS0, since ./COM1 does not exist". Said of the choice, not part
  // of it.
  std::string shownAs;
  bool operator==(const PortChoice& other) const {
    return comNumber == other.comNumber && device == other.device;
  }
};

// Every port runs at this speed, 8N1: ten bit times a byte.
inline constexpr int kLineBaud = 1200;
inline constexpr Micros kLineByteTime = 10 * kMicrosPerSecond / kLineBaud;

// One open serial port, raw 1200 8N1. Failures throw DeviceError
// (DeviceIoError for a device that failed or vanished while open). The one
// wait watches it while its notification is armed and idle.
class SerialPort : public WaitSource {
 public:
  explicit SerialPort(std::string name) : name_(std::move(name)) {}
  virtual ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  const std::string& name() const { return name_; }

  // Hands the bytes to the driver in one piece; returns without waiting for
  // them to leave the line.
  void Write(std::span<const std::uint8_t> bytes);
  // When the bytes written since the last drain will all have crossed the
  // line (now, or earlier, when nothing is pending): the later of the
  // driver's output queue empty and, counted from each write, their line
  // time. A USB-serial adapter, like a pty, takes a frame into its chip at
  // once and its queue reads empty while the frame is still on the wire;
  // a UART's queue tells the same moment as the line time. Closing first
  // waits for this, as a serial driver drains on close: the echo of a frame
  // then arrives before the reopen that discards it. Nothing, once the
  // device is gone.
  Micros OutputDrainedAt();
  // The wait for the line is over, done or given up: the bytes written
  // before it hold up no later drain.
  void DrainEnded() { lineClearAt_ = 0; }
  virtual std::size_t BytesWaiting() = 0;
  // Throws away every byte received so far, as opening the port afresh
  // would, keeping the port. False, and nothing thrown, when the device is
  // known to be gone: only a fresh open can tell whether it is back.
  virtual bool DiscardInput() = 0;
  // Takes every byte waiting now, in order of arrival; never blocks.
  virtual std::vector<std::uint8_t> ReadWaiting() = 0;

  // The received-bytes notification. While armed, the waiting call and the
  // key poll run the handler whenever bytes are waiting, between two steps of
  // the waiting code; the handler is never re-entered while it runs, and may
  // itself wait or disarm. A listener that is armed while nobody waits for
  // it (between commands) gives `failed`: a device error met while the wait
  // looks for bytes (a line that hung up) then disarms the port and goes
  // there, instead of ending whatever wait found it.
  void ArmNotification(std::function<void()> handler,
                       std::function<void(const DeviceError&)> failed = {});
  void DisarmNotification();
  bool notificationArmed() const { return static_cast<bool>(handler_); }
  // Armed and not running: bytes on this port should wake a blocked wait.
  bool notificationIdle() const { return handler_ && !handlerRunning_; }

  // WaitSource: armed and idle, with bytes waiting.
  bool WantsWake() const override { return notificationIdle(); }
  bool InputWaiting() override;

 protected:
  // The driver's part of Write: every byte handed over, or a DeviceError.
  virtual void Send(std::span<const std::uint8_t> bytes) = 0;
  // When the driver's output queue will be empty, from its own count; 0 when
  // it is empty now or cannot tell.
  virtual Micros QueueEmptyAt() { return 0; }
  // The monotonic time every wait is reckoned on.
  virtual Micros Now() const = 0;

 private:
  friend class SerialPorts;
  void RunNotification();

  std::string name_;
  Micros lineClearAt_ = 0;
  std::function<void()> handler_;
  std::function<void(const DeviceError&)> failed_;
  bool handlerRunning_ = false;
  SerialPorts* registry_ = nullptr;
  Watch watch_;
};

// COM1 and COM2. Open throws DeviceError for a port that does not exist, is
// held by another program or cannot be set up.
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Looks up the device COMn names now; never fails (a COM number that names
  // no device gives a choice whose open fails).
  virtual PortChoice ChooseDevice(int comNumber) const = 0;
  // Opens exactly the chosen device, whatever COMn names by now.
  std::unique_ptr<SerialPort> Open(const PortChoice& choice);
  std::unique_ptr<SerialPort> Open(int comNumber) { return Open(ChooseDevice(comNumber)); }
  // Opens the chosen device again after it failed or went away. A backend
  // that can tell refuses, with DeviceChangedError, a device that is no
  // longer the one the last open of this choice found.
  std::unique_ptr<SerialPort> Reopen(const PortChoice& choice);

  // Registers every port, open now or later, in the wait's registry, whose
  // serving then runs the notifications. The registry's clock calls this.
  void WatchThrough(WatchRegistry& watches);

 protected:
  virtual std::unique_ptr<SerialPort> OpenDevice(const PortChoice& choice) = 0;
  virtual std::unique_ptr<SerialPort> ReopenDevice(const PortChoice& choice) {
    return OpenDevice(choice);
  }

 private:
  friend class SerialPort;
  void Register(SerialPort& port);

  std::unique_ptr<SerialPort> Registered(std::unique_ptr<SerialPort> port);
  std::vector<SerialPort*> open_;
  WatchRegistry* watches_ = nullptr;
};

}  // namespace civ
