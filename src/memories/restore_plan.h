#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memories/channel_reading.h"
#include "model/station_directory.h"

namespace civ {

struct ModeCode;

// What one channel of a restore is given: a station, or nothing (the slot
// is empty, and the channel is cleared).
struct RestoredChannel {
  int channel = 0;
  bool filled = false;
  std::string frequency;  // MHz as the file holds it, for filled
  const ModeCode* mode = nullptr;
};

// The channels from `first` to `last`, slot n for channel n; or, when a
// slot holds what the receiver cannot store, the reason naming the slot:
// a restore writes all of its channels or none, never a channel with the
// frequency or mode a refused frame left behind. Pure.
struct RestorePlan {
  std::vector<RestoredChannel> channels;
  std::string refusal;  // empty when the plan can be sent
};
RestorePlan PlanRestore(const StationDirectory& directory, int first, int last);

// The line a channel read back after the run deserves, or nullopt when it
// holds what was written: "channel 7 differs: 145.5 MHz FM written, 145.525
// MHz FM read back". Frequencies compare as hertz, so "145.50" is 145.5.
std::optional<std::string> VerifyLine(const RestoredChannel& written, const ChannelReading& read);

struct RestoreCounts {
  int filled = 0;
  int cleared = 0;
};

// "99 channels written (12 with a station, 87 cleared) from backup.dir"
std::string RestoreSummaryLine(const RestoreCounts& counts, const std::string& file);

}  // namespace civ
