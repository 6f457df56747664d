#include "platform/serial_port.h"

#include <algorithm>

namespace civ {

SerialPort::~SerialPort() {
  if (registry_ != nullptr) {
    auto& open = registry_->open_;
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
  }
}

void SerialPort::ArmNotification(std::function<void()> handler) {
  handler_ = std::move(handler);
}

void SerialPort::DisarmNotification() {
  handler_ = nullptr;
}

void SerialPort::ServeNotification() {
  if (!notificationIdle() || BytesWaiting() == 0) return;
  // Held by value: the handler may disarm (and so destroy handler_) while it runs.
  auto handler = handler_;
  handlerRunning_ = true;
  try {
    handler();
  } catch (...) {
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
  return port;
}

void SerialPorts::ServeNotifications() {
  // A handler may close or open ports; walk a copy.
  auto ports = open_;
  for (SerialPort* port : ports) {
    if (std::find(open_.begin(), open_.end(), port) != open_.end()) port->ServeNotification();
  }
}

}  // namespace civ
