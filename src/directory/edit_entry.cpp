#include "directory/edit_entry.h"

#include <optional>
#include <string>

#include "directory/directory_page.h"
#include "directory/directory_question.h"
#include "model/station_directory.h"
#include "link/frequency_bcd.h"
#include "link/mode_code.h"
#include "link/tune_frequency.h"
#include "model/answer_parsing.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"
#include "link/receiver_profile.h"

namespace civ {
namespace {

constexpr int kHighestEditedEntry = kListedEntries + 1;
constexpr std::size_t kNameLength = 30;

// A fraction names the entry of its whole part.
int AskEntryNumber(Platform& platform) {
  return *AskNumberUntilAccepted<int>(platform, DirectoryQuestion("DIRECTORY #"), [](float typed) {
    return WholePartWithin(typed, 1, kHighestEditedEntry);
  });
}

// The name is taken at once, an empty one too, which is then asked again.
void AskName(Platform& platform, StationEntry& entry) {
  AskTextUntilAccepted<bool>(platform, DirectoryQuestion("NAME OF ENTRY"),
                             [&entry](const std::string& answer) -> std::optional<bool> {
                               entry.name = answer.substr(0, kNameLength);
                               return answer.empty() ? std::nullopt : std::optional(true);
                             });
}

// Kept as typed. A text with more decimals than whole hertz is refused with
// the out-of-range values: the receiver could never be tuned to it.
std::string AskFrequency(Platform& platform) {
  return *AskTextUntilAccepted<std::string>(
      platform, DirectoryQuestion("FREQUENCY (MHz)"),
      [](const std::string& answer) -> std::optional<std::string> {
        if (!R7000Profile().Tunable(answer)) return std::nullopt;
        return answer;
      });
}

// One key, not echoed and not clicked; any other key buzzes and the
// question comes again.
const ModeCode& AskMode(Platform& platform) {
  TextAdapter& screen = platform.screen();
  for (;;) {
    QuestionOnMessageLine(screen);
    screen.WriteGlyphs("MODE (A)M  (F)M  FM(N)  (S)SB");
    if (const ModeCode* mode = ModeByKey(WaitForAnyKey(platform))) return *mode;
    ErrorBuzz(platform);
  }
}

}  // namespace

void EditEntry(Session& session) {
  Platform& platform = session.platform;
  session.state.directoryChanged = true;
  const int number = AskEntryNumber(platform);
  StationEntry& entry = session.directory.Slot(number);
  AskName(platform, entry);
  entry.frequency = AskFrequency(platform);
  entry.mode = std::string(AskMode(platform).directoryForm);
  if (number > session.directory.count) session.directory.count = static_cast<float>(number);
}

}  // namespace civ
