#include "directory/edit_entry.h"

#include <optional>
#include <string>

#include "directory/directory_page.h"
#include "directory/directory_question.h"
#include "link/frequency_bcd.h"
#include "link/receiver_profile.h"
#include "link/station.h"
#include "link/tune_frequency.h"
#include "model/answer_parsing.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "model/station_directory.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr int kHighestEditedEntry = kListedEntries + 1;
constexpr std::size_t kNameLength = 30;

// A fraction names the entry of its whole part.
std::optional<int> AskEntryNumber(Platform& platform) {
  return AskNumberUntilAccepted<int>(platform, DirectoryQuestion("DIRECTORY #"), [](float typed) {
    return WholePartWithin(typed, 1, kHighestEditedEntry);
  });
}

// The name is taken at once, an empty one too, which is then asked again.
// False when the operator left with ESC.
bool AskName(Platform& platform, StationEntry& entry) {
  return AskTextUntilAccepted<bool>(platform, DirectoryQuestion("NAME OF ENTRY"),
                                    [&entry](const std::string& answer) -> std::optional<bool> {
                                      entry.name = answer.substr(0, kNameLength);
                                      return answer.empty() ? std::nullopt : std::optional(true);
                                    })
      .has_value();
}

// Kept as typed. A text with more decimals than whole hertz is refused with
// the out-of-range values: the receiver could never be tuned to it.
std::optional<std::string> AskFrequency(Platform& platform, const ReceiverProfile& profile) {
  return AskTextUntilAccepted<std::string>(
      platform, DirectoryQuestion("FREQUENCY (MHz)"),
      [&profile](const std::string& answer) -> std::optional<std::string> {
        if (!profile.Tunable(answer)) return std::nullopt;
        return answer;
      });
}

// One key, not echoed and not clicked; ESC leaves (nullptr), any other key
// buzzes and the question comes again.
const ModeCode* AskMode(Platform& platform, const ReceiverProfile& profile) {
  TextAdapter& screen = platform.screen();
  for (;;) {
    QuestionWithEscapeHint(screen);
    screen.WriteGlyphs("MODE (A)M  (F)M  FM(N)  (S)SB");
    const char key = WaitForAnyKey(platform);
    if (key == keys::kEscape) return nullptr;
    if (const ModeCode* mode = profile.ModeByKey(key)) return mode;
    RefuseTypedAnswer(platform, kMessageRow);
  }
}

// The answers of one edit, the slot's name kept as the questions go.
bool AskEntry(Platform& platform, const ReceiverProfile& profile, StationEntry& entry) {
  if (!AskName(platform, entry)) return false;
  const auto frequency = AskFrequency(platform, profile);
  if (!frequency) return false;
  entry.frequency = *frequency;
  const ModeCode* mode = AskMode(platform, profile);
  if (!mode) return false;
  entry.mode = std::string(mode->directoryForm);
  return true;
}

}  // namespace

bool EditEntry(Session& session) {
  Platform& platform = session.platform;
  ControllerState& state = session.station.state;
  const bool changedBefore = state.directoryChanged;
  state.directoryChanged = true;
  const auto number = AskEntryNumber(platform);
  if (!number) {
    state.directoryChanged = changedBefore;
    return false;
  }
  StationEntry& entry = session.directory.Slot(*number);
  // An edit left with ESC puts the slot back as it was, so the file is not
  // written for it.
  const StationEntry before = entry;
  if (!AskEntry(platform, session.station.link.profile(), entry)) {
    entry = before;
    state.directoryChanged = changedBefore;
    return false;
  }
  if (*number > session.directory.count) session.directory.count = static_cast<float>(*number);
  return true;
}

}  // namespace civ
