#pragma once

#include <string>

#include "platform/time.h"

namespace civ {

// "channel 12 of 99, 7 s gone, about 54 s left": the time left estimated
// from the pace so far.
std::string ProgressLine(int done, int total, Micros elapsed);

struct BackupCounts {
  int filled = 0;
  int empty = 0;
  int notAnswered = 0;
};

// "99 channels read (12 with a station, 87 empty), 0 not answered, in
// backup.dir"
std::string SummaryLine(const BackupCounts& counts, const std::string& file);

}  // namespace civ
