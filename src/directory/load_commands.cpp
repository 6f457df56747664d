#include "directory/load_commands.h"
#include "link/link_context.h"
#include "link/receiver_link.h"

#include <optional>
#include <string>

#include "directory/directory_page.h"
#include "directory/directory_question.h"
#include "directory/load_entry_into_memory.h"
#include "link/memory_channel.h"
#include "link/select_memory_channel.h"
#include "model/number_text.h"
#include "model/session.h"
#include "platform/wait.h"
#include "screen/line_input.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

std::optional<int> EntryNumber(float typed) {
  return WholePartWithin(typed, 1, kListedEntries);
}

std::optional<int> Channel(const ReceiverProfile& profile, float typed) {
  return WholePartWithin(typed, profile.firstChannel, profile.lastChannel);
}

// L's two questions are checked together, so each is taken as typed; only
// ESC leaves one without a value.
std::optional<float> AskAsTyped(Platform& platform, std::string_view prompt) {
  return AskNumberUntilAccepted<float>(platform, DirectoryQuestion(prompt),
                                       [](float typed) { return std::optional(typed); });
}

std::optional<int> AskFirstEntry(Platform& platform) {
  return AskNumberUntilAccepted<int>(platform, DirectoryQuestion("BEGINNING SELECTION # TO LOAD"),
                                     EntryNumber);
}

std::optional<int> AskLastEntry(Platform& platform, int first) {
  return AskNumberUntilAccepted<int>(platform, DirectoryQuestion("ENDING SELECTION # TO LOAD"),
                                     [first](float typed) -> std::optional<int> {
                                       const auto last = EntryNumber(typed);
                                       return last && *last >= first ? last : std::nullopt;
                                     });
}

// The block's channels must all exist: the last one is m + (l - f).
std::optional<int> AskFirstChannel(Platform& platform, const ReceiverProfile& profile,
                                   int entries) {
  return AskNumberUntilAccepted<int>(
      platform, DirectoryQuestion("MEMORY # TO BEGIN LOADING"),
      [entries, &profile](float typed) -> std::optional<int> {
        const auto channel = Channel(profile, typed);
        return channel && *channel + entries - 1 <= profile.lastChannel ? channel : std::nullopt;
      });
}

void ShowProgress(TextAdapter& screen, int channel) {
  ClearMessageLine(screen);
  WriteAt(screen, kMessageRow, 1,
          "LOADING MEMORY # " + PrintedNumber(static_cast<float>(channel)) + " (<ESC> TO HALT)");
}

}  // namespace

bool LoadOneEntry(Session& session) {
  Platform& platform = session.platform;
  for (;;) {
    const auto typedNumber = AskAsTyped(platform, "ENTER DIRECTORY SELECTION #");
    if (!typedNumber) return false;
    const auto typedChannel = AskAsTyped(platform, "MEMORY TO LOAD");
    if (!typedChannel) return false;
    const auto number = EntryNumber(*typedNumber);
    const auto channel = Channel(session.station.link.profile(), *typedChannel);
    if (number && channel &&
        LoadEntryIntoMemory(session, *number, *channel) != SendOutcome::Refused)
      return true;
    RefuseTypedAnswer(platform, kMessageRow);
  }
}

bool BlockLoad(Session& session) {
  Platform& platform = session.platform;
  const auto first = AskFirstEntry(platform);
  if (!first) return false;
  const auto last = AskLastEntry(platform, *first);
  if (!last) return false;
  const auto firstChannel =
      AskFirstChannel(platform, session.station.link.profile(), *last - *first + 1);
  if (!firstChannel) return false;
  int channel = *firstChannel;
  const ReceiverLink::LineGuard lineHeld(session.station.link);
  // One key is taken per entry, so other keys are dropped and an ESC behind
  // one halts an entry later; the entry whose line shows when ESC is seen is
  // not loaded.
  for (int number = *first; number <= *last; ++number, ++channel) {
    const std::optional<Key> key = PollKey(platform);
    ShowProgress(platform.screen(), channel);
    if (key && keys::Is(*key, keys::kEscape)) {
      KeyClick(platform, session.settings);
      break;
    }
    const SendOutcome outcome = LoadEntryIntoMemory(session, number, channel);
    // A channel given up for good ends the block: the operator gave up the
    // line at the recovery's question.
    if (outcome == SendOutcome::GivenUp) break;
    if (outcome == SendOutcome::Refused) ErrorBuzz(platform);
  }
  SelectMemoryChannel(LinkOf(session), session.station.link.profile().firstChannel);
  return true;
}

}  // namespace civ
