#include "screen/status_panel.h"

#include <cstdio>

#include "model/megahertz_text.h"
#include "model/mode_code.h"
#include "model/number_text.h"
#include "screen/text_window.h"

namespace civ {
namespace {

std::string DateAndTime(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d  %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

// Long directory texts must not run off row 25: a wrap there would scroll
// the whole text window.
void WriteItem(TextAdapter& screen, int row, int column, const std::string& text) {
  WriteAt(screen, row, column, std::string_view(text).substr(0, kScreenColumns - column + 1));
}

}  // namespace

std::string FrequencyPanelText(const KnownFrequency& frequency, const std::string* typed) {
  if (typed != nullptr) return *typed + " MHz";
  if (!frequency.hertz) return " NONE";
  // Appended piece by piece: " " + a temporary makes GCC 12 at -O3 warn of
  // an overlapping copy (-Wrestrict) that cannot happen.
  std::string text = " ";
  text += MegahertzText(*frequency.hertz);
  text += " MHz";
  return text;
}

std::string ModePanelText(const KnownMode& mode) {
  if (mode.how == Learnt::Sent) return mode.sentText;
  return mode.mode != nullptr ? std::string(mode.mode->screenText) : " NONE";
}

void RefreshStatusPanel(Platform& platform, const ControllerState& state) {
  TextAdapter& screen = platform.screen();
  if (state.statusCheckingDisabled) {
    SetReverseColours(screen);
    WriteAt(screen, 19, 28, " STATUS CHECKING DISABLED ");
    SetNormalColours(screen);
  }
  WriteAt(screen, 19, 60, DateAndTime(platform.clock.LocalNow()));
  SetReverseColours(screen);
  const ReceiverStatus& status = state.status;
  // An item whose text is empty is hidden, as when nothing is known.
  if (status.frequency) {
    if (const std::string text = FrequencyPanelText(
            *status.frequency, TypedTextOf(state.typedFrequency, *status.frequency));
        !text.empty())
      WriteItem(screen, kMessageRow, 1, " VFO FREQ ->" + text + " ");
  }
  if (status.mode) {
    if (const std::string text = ModePanelText(*status.mode); !text.empty())
      WriteItem(screen, kMessageRow, 34, " MODE -> " + text + " ");
  }
  if (status.selectedChannel > 0)
    WriteItem(screen, kMessageRow, 57,
              " SELECTED MEMORY ->" + PrintedNumber(static_cast<float>(status.selectedChannel)));
  SetNormalColours(screen);
}

}  // namespace civ
