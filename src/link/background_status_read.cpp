#include "link/background_status_read.h"

#include "link/civ_frame.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "platform/device_error.h"

namespace civ {

void BackgroundStatusRead::Start() {
  if (running()) return;
  guard_.emplace(link_);
  try {
    // Reopening discards whatever came back after earlier frames.
    link_.Reopen(platform_);
    Send(civcmd::kReadFrequency);
  } catch (const DeviceError&) {
    Failed();
  }
}

std::optional<Micros> BackgroundStatusRead::NextWake() const {
  if (!running()) return std::nullopt;
  return deadline_;
}

void BackgroundStatusRead::Send(std::uint8_t command) {
  command_ = command;
  SerialPort& port = link_.port();
  port_ = &port;
  step_ = Step::FirstByte;
  deadline_ = platform_.clock.Now() + SecondsToMicros(kFirstByteWait);
  // The first byte back starts the gathering, from the moment it came, as
  // the status request's own handler does.
  port.ArmNotification(
      [this] {
        port_->DisarmNotification();
        if (step_ != Step::FirstByte) return;
        step_ = Step::Gathering;
        deadline_ = platform_.clock.Now() + SecondsToMicros(kGatherWait);
      },
      [this](const DeviceError&) { Failed(); });
  port.Write(BuildFrame(link_.profile(), command, {}));
  HoldBetweenSteps();
}

void BackgroundStatusRead::Advance() {
  if (!running() || platform_.clock.Now() < deadline_) return;
  link_.ClearBackgroundHold();
  try {
    port_->DisarmNotification();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (step_ == Step::Gathering) bytes = port_->ReadWaiting();
    const StatusRead read =
        HearStatusRead(link_, command_, std::move(bytes), platform_.clock.Now());
    // The operator's # in the meantime: what it blanked stays blank.
    if (!state_.statusCheckingDisabled)
      TakeStatusRead(state_.status, link_.profile(), command_, read);
    if (command_ == civcmd::kReadFrequency) {
      Send(civcmd::kReadMode);
      return;
    }
  } catch (const DeviceError&) {
    Failed();
    return;
  }
  Stop();
}

void BackgroundStatusRead::Failed() {
  link_.MarkFailed();
  Stop();
}

void BackgroundStatusRead::Stop() {
  if (!running() && !guard_) return;
  link_.ClearBackgroundHold();
  if (port_ != nullptr) port_->DisarmNotification();
  port_ = nullptr;
  step_ = Step::Idle;
  // The receiver's own frames are heard again, and what was heard while the
  // line was held goes to the panel as the guard goes.
  link_.ListenAgain();
  guard_.reset();
}

void BackgroundStatusRead::HoldBetweenSteps() {
  link_.SetBackgroundHold([this] { Stop(); });
}

}  // namespace civ
