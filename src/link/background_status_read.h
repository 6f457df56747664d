#pragma once

#include <cstdint>
#include <optional>

#include "link/receiver_link.h"
#include "platform/platform.h"

namespace civ {

struct ControllerState;

// A status read carried out between the steps of the wait instead of inside
// one, for a network client: the same reopen, the same two requests and the
// same waits as RequestStatus, the answers into the live status as read
// back, but the keys are served all along. It draws nothing; a failed step
// ends it with the values as they were and the port marked failed.
//
// It holds the line from Start to its end. Whoever else reaches for the
// port meanwhile stops it where it is (ReceiverLink::SetBackgroundHold).
class BackgroundStatusRead {
 public:
  BackgroundStatusRead(Platform& platform, ReceiverLink& link, ControllerState& state)
      : platform_(platform), link_(link), state_(state) {}
  ~BackgroundStatusRead() { Stop(); }
  BackgroundStatusRead(const BackgroundStatusRead&) = delete;
  BackgroundStatusRead& operator=(const BackgroundStatusRead&) = delete;

  // Takes the line, reopens it and sends the frequency request. The caller
  // checked that the line is free.
  void Start();
  bool running() const { return step_ != Step::Idle; }
  // When the next step is due; nothing while idle or waiting for the first
  // byte of an answer (the port's notification wakes it then).
  std::optional<Micros> NextWake() const;
  // Runs the step that is due by now, if any.
  void Advance();
  // Ends it where it is, the line given back.
  void Stop();

 private:
  enum class Step { Idle, FirstByte, Gathering };

  void Send(std::uint8_t command);
  void Gathered(std::optional<std::vector<std::uint8_t>> bytes);
  void Failed();
  void HoldBetweenSteps();

  Platform& platform_;
  ReceiverLink& link_;
  ControllerState& state_;
  std::optional<ReceiverLink::LineGuard> guard_;
  SerialPort* port_ = nullptr;  // the port the requests went out on
  Step step_ = Step::Idle;
  std::uint8_t command_ = 0;
  Micros deadline_ = 0;
};

}  // namespace civ
