#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "link/receiver_profile.h"

namespace civ {

// What a client may tune: the profile's range in whole hertz, both ends
// included. The megahertz ends are 32-bit reals, so they are taken to the
// nearest kilohertz first (999.999 is 999999000, not 999999023).
inline std::int64_t ProfileHertz(float megahertz) {
  return std::llround(static_cast<double>(megahertz) * 1000.0) * 1000;
}
inline std::int64_t LowestHertz(const ReceiverProfile& profile) {
  return ProfileHertz(profile.lowestMegahertz);
}
inline std::int64_t HighestHertz(const ReceiverProfile& profile) {
  return ProfileHertz(profile.highestMegahertz);
}

// The receiver as a connection reads it: the live model, frequency, mode and
// channel as last read or set. Reads never wait for the line.
class ReceiverReadings {
 public:
  virtual ~ReceiverReadings() = default;
  // nullopt while the frequency is not known.
  virtual std::optional<std::int64_t> FrequencyHertz() const = 0;
  // nullptr while the mode is not known or is none of the four.
  virtual const ModeCode* Mode() const = 0;
  // The memory channel selected last, 1 to 99; 0 when none is.
  virtual int MemoryChannel() const = 0;
};

// A change a client asked for, checked against the profile and the mode
// table: the caller puts it on the line when it may and reports its outcome.
struct FrequencyChange {
  std::int64_t hertz;
};
struct ModeChange {
  const ModeCode* mode;  // never nullptr
};
struct ChannelChange {
  int channel;  // 1 to 99
};
using ReceiverChange = std::variant<FrequencyChange, ModeChange, ChannelChange>;

}  // namespace civ
