/*
 * Checks a range of directory slots before a restore sends anything, and words the outcome
 * afterwards. PlanRestore turns each slot into a channel to program, a channel to clear or a
 * refusal; a single refusal empties the channel list, so the caller gets a whole plan or none.
 * VerifyLine later holds a planned channel against what was read back. Everything works on the
 * values passed in and keeps no state between calls.
 */
#include "memories/restore_plan.h"

#include <cmath>
#include <string_view>

#include "link/frequency.h"
#include "link/receiver_profile.h"
#include "memories/backup_progress.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"
#include "model/number_text.h"

namespace civ {
namespace {

// An empty text counts as blank, a tab does not.
bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

std::string Shown(const std::string& frequency, const ModeCode& mode) {
  return frequency + " MHz " + std::string(mode.directoryForm);
}

std::string WrittenText(const RestoredChannel& written) {
  return written.filled ? Shown(written.frequencyText, *written.mode) + " written" : "cleared";
}

// 25 to 1000 MHz, then 1025 to 2000 MHz.
constexpr std::uint64_t kLowestHertz = 25'000'000;
// The gap's first hertz, itself refused: 999,999,999 passes and 1,000,000,000 does not.
constexpr std::uint64_t kGapFromHertz = 1'000'000'000;
constexpr std::uint64_t kGapToHertz = 1'025'000'000;
constexpr std::uint64_t kHighestHertz = 2'000'000'000;

// The form the backup writes and the editor keeps: digits with at most one
// point, nothing else. The reader would take "145.5x" or "1e3" for a number
// all the same, the one the text begins with.
bool PlainDecimal(std::string_view text) {
  // The text must hold something other than spaces, or first is npos and substr throws;
  // PlanRestore's blank test before the call sees to that.
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // "145." and ".5" pass, a lone "." does not.
  return digit;
}

// What the five frequency bytes carry of a slot, whole hertz, when it
// holds the plain form.
std::optional<Frequency> SlotFrequency(const StationEntry& slot) {
  return PlainDecimal(slot.frequency) ? Frequency::FromMegahertzText(slot.frequency) : std::nullopt;
}

// Why a filled slot cannot go into a channel, if it cannot.
std::optional<std::string> SlotRefusal(const StationEntry& slot,
                                       const std::optional<Frequency>& checked,
                                       const ModeCode* mode) {
  // The first test that fails gives the only reason told, so a slot with both frequency and mode
  // wrong names just the frequency. The coverage test dereferences `checked` and has to follow the
  // empty test.
  const std::string frequency = "frequency \"" + slot.frequency + "\"";
  if (!checked) return frequency + " cannot be stored in a channel";
  if (!InReceiverCoverage(checked->hertz()))
    return frequency + " is outside the receiver's 25 to 999.999 MHz and 1025 to 2000 MHz";
  if (mode == nullptr) return "mode \"" + slot.mode + "\" is none of AM, FM, FMN and SSB";
  return std::nullopt;
}

}  // namespace

bool InReceiverCoverage(std::uint64_t hertz) {
  return (hertz >= kLowestHertz && hertz < kGapFromHertz) ||
         (hertz >= kGapToHertz && hertz <= kHighestHertz);
}

RestorePlan PlanRestore(const ReceiverProfile& profile, const StationDirectory& directory,
                        int first, int last) {
  RestorePlan plan;
  // A count of 12.5 is refused because floor gives 12. The slots are still checked afterwards, so
  // one report shows both kinds of refusal.
  if (directory.count < 0 || directory.count > kDirectorySlots ||
      directory.count != std::floor(directory.count))
    plan.refusals.push_back("the count on its first line says " +
                            NumberText(directory.count).substr(directory.count < 0 ? 0 : 1) +
                            "; a backup holds a whole number of slots from 0 to " +
                            std::to_string(kDirectorySlots));
  // Counted apart from plan.refusals, which may already hold the line about the count.
  std::size_t refusedSlots = 0;
  for (int channel = first; channel <= last; ++channel) {
    const StationEntry& slot = directory.Slot(channel);
    RestoredChannel restored;
    restored.channel = channel;
    // The frequency alone decides: a slot with a mode but a blank frequency stays unfilled, and
    // the restore clears that channel rather than skipping it.
    if (!Blank(slot.frequency)) {
      restored.mode = profile.ModeByDirectoryForm(slot.mode);
      const std::optional<Frequency> frequency = SlotFrequency(slot);
      const std::optional<std::string> refusal = SlotRefusal(slot, frequency, restored.mode);
      if (refusal) {
        if (++refusedSlots <= kNamedRefusals)
          plan.refusals.push_back("slot " + std::to_string(channel) + ": " + *refusal);
        continue;
      }
      restored.filled = true;
      restored.frequency = *frequency;
      restored.frequencyText = slot.frequency;
    }
    plan.channels.push_back(restored);
  }
  // With kNamedRefusals + 2 slots refused, the first kNamedRefusals are named and this line says
  // "2 more slots refused".
  if (refusedSlots > kNamedRefusals)
    plan.refusals.push_back(std::to_string(refusedSlots - kNamedRefusals) + " more slots refused");
  if (!plan.refusals.empty()) plan.channels.clear();
  return plan;
}

std::optional<std::string> VerifyLine(const RestoredChannel& written, const ChannelReading& read) {
  const std::string head = "channel " + std::to_string(written.channel);
  switch (read.kind) {
    case ChannelReading::Kind::NotAnswered:
      // Told for a cleared channel too, and VerifyChannels counts it among those that differ.
      return head + " did not answer";
    case ChannelReading::Kind::Empty:
      if (!written.filled) return std::nullopt;
      return head + " differs: " + WrittenText(written) + ", empty read back";
    case ChannelReading::Kind::Filled:
      // Modes are compared by address, so both must come from the same mode table. The frequency
      // is compared as a value, not by the slot's text, so "145.5" and "145.500" do not differ by
      // their spelling.
      if (written.filled && written.mode == read.mode && written.frequency == read.frequency)
        return std::nullopt;
      return head + " differs: " + WrittenText(written) + ", " +
             Shown(MegahertzText(read.frequency.hertz()), *read.mode) + " read back";
  }
  return std::nullopt;
}

// The total is the sum of the two counts: 40 with a station and 59 cleared make 99 written.
std::string RestoreSummaryLine(const RestoreCounts& counts, const std::string& file) {
  return ChannelCount(counts.filled + counts.cleared) + " written (" +
         std::to_string(counts.filled) + " with a station, " + std::to_string(counts.cleared) +
         " cleared) from " + file;
}

}  // namespace civ
