#pragma once

#include <functional>

#include "link/receiver_access.h"

namespace civ {
struct ControllerState;
}

namespace civ::rigctld {

// The live model as a client reads it: the newest of what the panel shows
// and what the receiver told the bus, so that a client follows the dial
// even while the panel shows what the operator typed.
class LiveReadings : public ReceiverReadings {
 public:
  // `beforeRead` runs once, as the first frequency or mode is read and before
  // the value is taken: the caller's chance to have a stale value read again
  // behind the answer. The answer never waits for it.
  explicit LiveReadings(const ControllerState& state, std::function<void()> beforeRead = {})
      : state_(state), beforeRead_(std::move(beforeRead)) {}
  std::optional<std::int64_t> FrequencyHertz() const override;
  const ModeCode* Mode() const override;
  int MemoryChannel() const override;

 private:
  void BeforeRead() const;

  const ControllerState& state_;
  mutable std::function<void()> beforeRead_;
};

}  // namespace civ::rigctld
