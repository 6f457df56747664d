#include "memories/restore_plan.h"

#include "link/frequency_bcd.h"
#include "link/mode_lookup.h"
#include "memories/backup_progress.h"
#include "model/mode_code.h"

namespace civ {
namespace {

bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

std::string Shown(const std::string& frequency, const ModeCode& mode) {
  return frequency + " MHz " + std::string(mode.directoryForm);
}

std::string WrittenText(const RestoredChannel& written) {
  return written.filled ? Shown(written.frequency, *written.mode) + " written" : "cleared";
}

}  // namespace

RestorePlan PlanRestore(const StationDirectory& directory, int first, int last) {
  RestorePlan plan;
  for (int channel = first; channel <= last; ++channel) {
    const StationEntry& slot = directory.Slot(channel);
    RestoredChannel restored;
    restored.channel = channel;
    if (!Blank(slot.frequency)) {
      const std::string where = "slot " + std::to_string(channel) + ": ";
      // What the five frequency bytes carry, not only the tuning range: a
      // backup holds whatever the receiver's channels held.
      const auto hertz = MegahertzToHertz(slot.frequency);
      if (!hertz || *hertz == 0 || !FrequencyToBcd(slot.frequency))
        return {{}, where + "frequency \"" + slot.frequency + "\" cannot be stored in a channel"};
      restored.mode = ModeByDirectoryForm(slot.mode);
      if (restored.mode == nullptr)
        return {{}, where + "mode \"" + slot.mode + "\" is none of AM, FM, FMN and SSB"};
      restored.filled = true;
      restored.frequency = slot.frequency;
    }
    plan.channels.push_back(restored);
  }
  return plan;
}

std::optional<std::string> VerifyLine(const RestoredChannel& written, const ChannelReading& read) {
  const std::string head = "channel " + std::to_string(written.channel);
  switch (read.kind) {
    case ChannelReading::Kind::NotAnswered:
      return head + " did not answer";
    case ChannelReading::Kind::Empty:
      if (!written.filled) return std::nullopt;
      return head + " differs: " + WrittenText(written) + ", empty read back";
    case ChannelReading::Kind::Filled:
      if (written.filled && written.mode == read.mode &&
          MegahertzToHertz(written.frequency) == MegahertzToHertz(read.frequency))
        return std::nullopt;
      return head + " differs: " + WrittenText(written) + ", " + Shown(read.frequency, *read.mode) +
             " read back";
  }
  return std::nullopt;
}

std::string RestoreSummaryLine(const RestoreCounts& counts, const std::string& file) {
  return ChannelCount(counts.filled + counts.cleared) + " written (" +
         std::to_string(counts.filled) + " with a station, " + std::to_string(counts.cleared) +
         " cleared) from " + file;
}

}  // namespace civ
