#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/wait_source.h"
#include "platform/watch_registry.h"

namespace civ::rigctld {

// The server's lines for a log that a burst of connections must not flood:
// at most kLinesPerSecond in a second from the first of them. The rest of
// that second's are counted, and the count is told in one line once the
// second is over (its own wake, so it comes even if nothing follows).
class PacedLog {
 public:
  using Out = std::function<void(const std::string&)>;
  static constexpr std::size_t kLinesPerSecond = 10;

  PacedLog(Clock& clock, Out out);
  PacedLog(const PacedLog&) = delete;
  PacedLog& operator=(const PacedLog&) = delete;

  void Write(const std::string& line);

 private:
  struct SecondOver : WaitSource {
    PacedLog* log = nullptr;
    bool WantsWake() const override { return log->held_ > 0; }
    bool InputWaiting() override {
      return log->held_ > 0 && log->clock_.Now() >= log->SecondEnds();
    }
    std::optional<Micros> NextArrival() const override { return log->SecondEnds(); }
  };

  Micros SecondEnds() const { return secondStart_ + kMicrosPerSecond; }
  void TellHeld();

  Clock& clock_;
  Out out_;
  Micros secondStart_ = 0;
  std::size_t written_ = 0;  // in the second from secondStart_
  std::size_t held_ = 0;
  SecondOver secondOver_;
  Watch watch_;
};

}  // namespace civ::rigctld
