#include "link/receiver_link.h"

#include <algorithm>

#include "link/transceive_listener.h"
#include "platform/device_error.h"
#include "platform/wait.h"

namespace civ {

namespace {

// A stalled line must not hold the program for ever.
constexpr Micros kLongestDrain = kMicrosPerSecond;

bool NamedInHere(const PortChoice& choice) {
  return choice.device.rfind("./COM", 0) == 0;
}

}  // namespace

void ReceiverLink::Open(Platform& platform, const PortChoice& port) {
  OpenPort(platform, port, false);
}

void ReceiverLink::Reopen(Platform& platform) {
  StopBackgroundHold();
  if (port_ && !failed_) {
    Drain(platform);
    // A frame of the receiver's own that came before the discard is not lost.
    const bool healthy = HearWaiting();
    port_->DisarmNotification();
    if (healthy && port_->DiscardInput()) {
      if (listener_ != nullptr) listener_->InputDiscarded();
      ListenAgain();
      return;
    }
  }
  OpenPort(platform, choice_, true);
  if (listener_ != nullptr) listener_->InputDiscarded();
  ListenAgain();
}

void ReceiverLink::ListenAgain() {
  if (!port_ || failed_ || listener_ == nullptr) return;
  port_->ArmNotification(
      [this] {
        if (!HearWaiting()) ListenerFailed();
      },
      [this](const DeviceError&) { ListenerFailed(); });
}

bool ReceiverLink::HearWaiting() {
  if (listener_ == nullptr) return true;
  try {
    // Bounded: the port hands out at most its read limit at a time, and
    // the wait serves the keyboard before it comes back for the rest.
    const std::vector<std::uint8_t> bytes = port_->ReadWaiting();
    listener_->Hear(bytes, lineFree());
    return true;
  } catch (const DeviceError&) {
    return false;
  }
}

// Found while nobody was using the line: the next reopen opens the device
// afresh, and its failure is reported to whoever made it.
void ReceiverLink::ListenerFailed() {
  failed_ = true;
  if (port_) port_->DisarmNotification();
}

void ReceiverLink::LineFreed() {
  if (listener_ == nullptr) return;
  listener_->LineFreed();
  ListenAgain();
}

void ReceiverLink::StopBackgroundHold() {
  if (!backgroundStop_) return;
  const std::function<void()> stop = std::move(backgroundStop_);
  backgroundStop_ = nullptr;
  stop();
}

void ReceiverLink::OpenPort(Platform& platform, const PortChoice& port, bool again) {
  Close(platform);
  choice_ = port;
  failed_ = false;
  if (port.comNumber != 1 && port.comNumber != 2)
    throw DeviceError(ErrorCode::DeviceUnavailable, "COM" + std::to_string(port.comNumber),
                      "only COM1 and COM2 can be used");
  // Opened again, the device must still be the one first found there.
  port_ = again ? platform.serialPorts.Reopen(port) : platform.serialPorts.Open(port);
}

void ReceiverLink::LookAgainAtPortName(Platform& platform) {
  if (choice_.device.empty() || NamedInHere(choice_)) return;
  PortChoice again = platform.serialPorts.ChooseDevice(choice_.comNumber);
  if (!NamedInHere(again)) return;
  choice_ = std::move(again);
  failed_ = true;  // the next Reopen opens the new name
}

void ReceiverLink::Close(Platform& platform) {
  StopBackgroundHold();
  if (!port_) return;
  Drain(platform);
  port_.reset();
}

void ReceiverLink::Drain(Platform& platform) {
  const Micros limit = platform.clock.Now() + kLongestDrain;
  // Asked again after each wait: the time is reckoned from the driver's count
  // at the line rate, and a line running behind it still has bytes queued.
  for (;;) {
    const Micros drained = std::min(port_->OutputDrainedAt(), limit);
    if (drained <= platform.clock.Now()) break;
    WaitUntil(platform, drained, WakeOn::BytesOnly);
  }
  port_->DrainEnded();
}

SerialPort& ReceiverLink::port() {
  StopBackgroundHold();
  if (!port_) throw DeviceError(ErrorCode::BadFileNameOrNumber, "receiver link", "not open");
  return *port_;
}

PortChoice ChoosePort(Platform& platform, float portSetting) {
  return platform.serialPorts.ChooseDevice(ComNumberFor(portSetting));
}

int ComNumberFor(float portSetting) {
  if (portSetting == 1) return 1;
  if (portSetting == 2) return 2;
  return 0;
}

}  // namespace civ
