/*
 * Builds the text lines of a memory backup from plain counts and times, keeping nothing between
 * calls.
 */
#include "memories/backup_progress.h"

namespace civ {
namespace {

// Half a second is added before the division to round to the nearest: 6.5 s gives 7, 6.4 s gives
// 6.
std::string Seconds(Micros length) {
  return std::to_string((length + kMicrosPerSecond / 2) / kMicrosPerSecond) + " s";
}

}  // namespace

std::string ChannelCount(int count) {
  return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

std::string ProgressLine(int channel, int done, int total, Micros elapsed) {
  std::string line = "channel " + std::to_string(channel) + " (" + std::to_string(done) + " of " +
                     std::to_string(total) + "), " + Seconds(elapsed) + " gone";
  // With none done there is no pace to divide by. At 10 of 30 after 20 s, 2 s a channel leaves
  // about 40 s.
  if (done > 0 && done < total)
    line += ", about " + Seconds(elapsed / done * (total - done)) + " left";
  return line;
}

std::string SummaryLine(const BackupCounts& counts, const std::string& file) {
  return ChannelCount(counts.filled + counts.empty) + " read (" + std::to_string(counts.filled) +
         " with a station, " + std::to_string(counts.empty) + " empty), " +
         std::to_string(counts.notAnswered) + " not answered, in " + file;
}

}  // namespace civ
