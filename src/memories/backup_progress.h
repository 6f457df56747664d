#pragma once

#include <string>

#include "platform/time.h"

namespace civ {

// "1 channel", "12 channels": a summary's count agrees with its noun.
std::string ChannelCount(int count);

// "channel 31 (17 of 26), 7 s gone, about 54 s left": the channel just
// done, how many of the range's are done, and the time left estimated from
// the pace so far.
std::string ProgressLine(int channel, int done, int total, Micros elapsed);

struct BackupCounts {
  int filled = 0;
  int empty = 0;
  int notAnswered = 0;
};

// "99 channels read (12 with a station, 87 empty), 0 not answered, in
// backup.dir"
std::string SummaryLine(const BackupCounts& counts, const std::string& file);

}  // namespace civ
