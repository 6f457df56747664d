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

float AskOnMessageLine(Platform& platform, std::string_view prompt) {
  QuestionOnMessageLine(platform.screen());
  return AskNumber(platform, prompt, AnswerForm::MessageLine);
}

std::optional<int> EntryNumber(float typed) {
  return WholePartWithin(typed, 1, kListedEntries);
}

std::optional<int> Channel(float typed) {
  return WholePartWithin(typed, kFirstChannel, kLastChannel);
}

int AskFirstEntry(Platform& platform) {
  return *AskNumberUntilAccepted<int>(platform, DirectoryQuestion("BEGINNING SELECTION # TO LOAD"),
                                      EntryNumber);
}

int AskLastEntry(Platform& platform, int first) {
  return *AskNumberUntilAccepted<int>(platform, DirectoryQuestion("ENDING SELECTION # TO LOAD"),
                                      [first](float typed) -> std::optional<int> {
                                        const auto last = EntryNumber(typed);
                                        return last && *last >= first ? last : std::nullopt;
                                      });
}

// The block's channels must all exist: the last one is m + (l - f).
int AskFirstChannel(Platform& platform, int entries) {
  return *AskNumberUntilAccepted<int>(
      platform, DirectoryQuestion("MEMORY # TO BEGIN LOADING"),
      [entries](float typed) -> std::optional<int> {
        const auto channel = Channel(typed);
        return channel && *channel + entries - 1 <= kLastChannel ? channel : std::nullopt;
      });
}

void ShowProgress(TextAdapter& screen, int channel) {
  ClearMessageLine(screen);
  WriteAt(screen, kMessageRow, 1,
          "LOADING MEMORY # " + PrintedNumber(static_cast<float>(channel)) + " (<ESC> TO HALT)");
}

}  // namespace

void LoadOneEntry(Session& session) {
  Platform& platform = session.platform;
  for (;;) {
    const auto number = EntryNumber(AskOnMessageLine(platform, "ENTER DIRECTORY SELECTION #"));
    const auto channel = Channel(AskOnMessageLine(platform, "MEMORY TO LOAD"));
    if (number && channel) {
      LoadEntryIntoMemory(session, *number, *channel);
      return;
    }
    ErrorBuzz(platform);
  }
}

void BlockLoad(Session& session) {
  Platform& platform = session.platform;
  const int first = AskFirstEntry(platform);
  const int last = AskLastEntry(platform, first);
  int channel = AskFirstChannel(platform, last - first + 1);
  const ReceiverLink::LineGuard lineHeld(session.link);
  // One key is taken per entry, so other keys are dropped and an ESC behind
  // one halts an entry later; the entry whose line shows when ESC is seen is
  // not loaded.
  for (int number = first; number <= last; ++number, ++channel) {
    const std::optional<Key> key = PollKey(platform);
    ShowProgress(platform.screen(), channel);
    if (key && keys::Is(*key, keys::kEscape)) {
      KeyClick(platform, session.settings);
      break;
    }
    // A channel given up for good ends the block: the operator gave up the
    // line at the recovery's question.
    if (!LoadEntryIntoMemory(session, number, channel)) break;
  }
  SelectMemoryChannel(LinkOf(session), kFirstChannel);
}

}  // namespace civ
