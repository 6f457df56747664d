#pragma once

#include <cstddef>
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
  Frequency frequency;        // for filled
  std::string frequencyText;  // MHz as the file holds it, for the lines
  const ModeCode* mode = nullptr;
};

// The channels from `first` to `last`, slot n for channel n; or, when the
// file cannot be trusted, why: a count that is no whole number of slots
// from 0 to kDirectorySlots (a count of -5 would clear every channel), or
// slots of the range that hold what the receiver cannot store. A restore
// writes all of its channels or none, never a channel with the frequency
// or mode a refused frame left behind. Pure.
struct RestorePlan {
  std::vector<RestoredChannel> channels;
  // Empty when the plan can be sent; else one line for the count, one for
  // each of the first kNamedRefusals refused slots, and one for the rest.
  std::vector<std::string> refusals;
};
inline constexpr std::size_t kNamedRefusals = 10;
RestorePlan PlanRestore(const ReceiverProfile& profile, const StationDirectory& directory,
                        int first, int last);

// What the receiver covers, wider than what the prompts tune: a channel
// may hold any of it, programmed at the receiver's own keys, so a backup
// may too. Hertz of a plain decimal text in MHz.
bool InReceiverCoverage(std::uint64_t hertz);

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
