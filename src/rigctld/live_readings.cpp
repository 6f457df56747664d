/*
 * Answers a client's reads from the in-memory status without putting anything on the line itself;
 * a one-shot hook runs ahead of the first frequency or mode read.
 */
#include "rigctld/live_readings.h"

#include "model/controller_state.h"

namespace civ::rigctld {

void LiveReadings::BeforeRead() const {
  if (!beforeRead_) return;
  // Emptied before the call, so a read made from inside the hook cannot run it again; a moved-from
  // function is not sure to be empty, hence the explicit nullptr.
  const std::function<void()> once = std::move(beforeRead_);
  beforeRead_ = nullptr;
  once();
}

std::optional<std::int64_t> LiveReadings::FrequencyHertz() const {
  BeforeRead();
  const KnownFrequency* known = NewestFrequency(state_.status);
  if (known == nullptr) return std::nullopt;
  // A blank channel: the frequency the receiver had before it.
  const std::optional<std::uint64_t> hertz =
      known->hertz ? known->hertz : state_.status.reportedHertz;
  if (!hertz) return std::nullopt;
  return static_cast<std::int64_t>(*hertz);
}

const ModeCode* LiveReadings::Mode() const {
  BeforeRead();
  const KnownMode* known = NewestMode(state_.status);
  if (known == nullptr) return nullptr;
  return known->mode != nullptr ? known->mode : state_.status.reportedMode;
}

int LiveReadings::MemoryChannel() const {
  return state_.status.selectedChannel;
}

}  // namespace civ::rigctld
