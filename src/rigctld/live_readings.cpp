#include "rigctld/live_readings.h"

#include "model/controller_state.h"

namespace civ::rigctld {

void LiveReadings::BeforeRead() const {
  if (!beforeRead_) return;
  const std::function<void()> once = std::move(beforeRead_);
  beforeRead_ = nullptr;
  once();
}

std::optional<std::int64_t> LiveReadings::FrequencyHertz() const {
  BeforeRead();
  const KnownFrequency* known = NewestFrequency(state_.status);
  if (known == nullptr || !known->hertz) return std::nullopt;
  return static_cast<std::int64_t>(*known->hertz);
}

const ModeCode* LiveReadings::Mode() const {
  BeforeRead();
  const KnownMode* known = NewestMode(state_.status);
  return known == nullptr ? nullptr : known->mode;
}

int LiveReadings::MemoryChannel() const {
  return state_.status.selectedChannel;
}

}  // namespace civ::rigctld
