/*
 * Carries the driver-independent half of a serial port: it reckons when written bytes will have
 * crossed the line, holds the received-bytes handler and keeps the list of open ports. Opening
 * goes through Registered, which ties the port to its SerialPorts and adds a watch if a wait
 * registry is known. That registry then asks InputWaiting and, when bytes are there, has
 * RunNotification call the handler.
 */
#include "platform/serial_port.h"

#include <algorithm>

#include "platform/device_error.h"

namespace civ {

SerialPort::~SerialPort() {
  // A port that was never registered has no list to leave; for any other, the SerialPorts object
  // must still be alive here.
  if (registry_ != nullptr) {
    auto& open = registry_->open_;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
}

void SerialPort::Write(std::span<const std::uint8_t> bytes) {
  // Read before Send, so time spent in the driver counts towards the line time. At 8333 us a byte,
  // ten bytes written at 0 clear at 83330; ten more written at 50000 queue behind them and clear
  // at 166660.
  const Micros at = Now();
  Send(bytes);
  // Back to back after whatever is still crossing, else from this write.
  lineClearAt_ = std::max(lineClearAt_, at) + static_cast<Micros>(bytes.size()) * kLineByteTime;
}

Micros SerialPort::OutputDrainedAt() {
  if (pollHandle().deviceGone) return 0;
  return std::max(QueueEmptyAt(), lineClearAt_);
}

void SerialPort::ArmNotification(std::function<void()> handler,
                                 std::function<void(const DeviceError&)> failed) {
  handler_ = std::move(handler);
  failed_ = std::move(failed);
}

void SerialPort::DisarmNotification() {
  handler_ = nullptr;
  failed_ = nullptr;
}

bool SerialPort::InputWaiting() {
  if (!failed_) return BytesWaiting() > 0;
  try {
    return BytesWaiting() > 0;
  } catch (const DeviceError& error) {
    // Copied because DisarmNotification clears failed_. Disarming comes before the call, so the
    // callback may arm the port again without that being undone.
    const auto failed = failed_;
    DisarmNotification();
    failed(error);
    return false;
  }
}

void SerialPort::RunNotification() {
  // Held by value: the handler may disarm (and so destroy handler_) while it runs.
  auto handler = handler_;
  handlerRunning_ = true;
  try {
    handler();
  } catch (...) {
    // Left set, the flag would keep notificationIdle false and the port would never wake a wait
    // again.
    handlerRunning_ = false;
    throw;
  }
  handlerRunning_ = false;
}

std::unique_ptr<SerialPort> SerialPorts::Open(const PortChoice& choice) {
  return Registered(OpenDevice(choice));
}

std::unique_ptr<SerialPort> SerialPorts::Reopen(const PortChoice& choice) {
  return Registered(ReopenDevice(choice));
}

std::unique_ptr<SerialPort> SerialPorts::Registered(std::unique_ptr<SerialPort> port) {
  port->registry_ = this;
  open_.push_back(port.get());
  Register(*port);
  return port;
}

void SerialPorts::WatchThrough(WatchRegistry& watches) {
  watches_ = &watches;
  for (SerialPort* port : open_) Register(*port);
}

void SerialPorts::Register(SerialPort& port) {
  // Until WatchThrough is called the port only sits in open_, and that call registers it then.
  if (watches_ == nullptr) return;
  // The registry checks WantsWake and InputWaiting first: the handler only runs.
  port.watch_ = watches_->Add(port, [&port] { port.RunNotification(); });
}

}  // namespace civ
