#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/time.h"

namespace civ {

class SerialPorts;

// One open serial port, raw 1200 8N1. Failures throw DeviceError
// (DeviceIoError for a device that failed or vanished while open).
class SerialPort {
 public:
  explicit SerialPort(std::string name) : name_(std::move(name)) {}
  virtual ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  const std::string& name() const { return name_; }

  // Hands the bytes to the driver in one piece; returns without waiting for
  // them to leave the line.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // When the bytes written so far will all have left the line (now, or
  // earlier, when nothing is pending). Closing first waits for this, as a
  // serial driver drains on close: the echo of a frame then arrives before
  // the reopen that discards it.
  virtual Micros OutputDrainedAt() { return 0; }
  virtual std::size_t BytesWaiting() = 0;
  // Takes every byte waiting now, in order of arrival; never blocks.
  virtual std::vector<std::uint8_t> ReadWaiting() = 0;

  // The received-bytes notification. While armed, the waiting call and the
  // key poll run the handler whenever bytes are waiting, between two steps of
  // the waiting code; the handler is never re-entered while it runs, and may
  // itself wait or disarm.
  void ArmNotification(std::function<void()> handler);
  void DisarmNotification();
  bool notificationArmed() const { return static_cast<bool>(handler_); }
  // Armed and not running: bytes on this port should wake a blocked wait.
  bool notificationIdle() const { return handler_ && !handlerRunning_; }
  void ServeNotification();

 private:
  friend class SerialPorts;
  std::string name_;
  std::function<void()> handler_;
  bool handlerRunning_ = false;
  SerialPorts* registry_ = nullptr;
};

// COM1 and COM2. Open throws DeviceError for a port that does not exist, is
// held by another program or cannot be set up.
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  std::unique_ptr<SerialPort> Open(int comNumber);

  // Serves the notification of every open port; called by the waits.
  void ServeNotifications();
  // The open ports (for backends that block on them).
  const std::vector<SerialPort*>& openPorts() const { return open_; }

 protected:
  virtual std::unique_ptr<SerialPort> OpenDevice(int comNumber) = 0;

 private:
  friend class SerialPort;
  std::vector<SerialPort*> open_;
};

}  // namespace civ
