#include "screen/status_panel.h"

#include <cstdio>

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

void RefreshStatusPanel(Platform& platform, const ControllerState& state) {
  TextAdapter& screen = platform.screen();
  if (state.statusCheckingDisabled) {
    SetReverseColours(screen);
    WriteAt(screen, 19, 28, " STATUS CHECKING DISABLED ");
    SetNormalColours(screen);
  }
  WriteAt(screen, 19, 60, DateAndTime(platform.clock.LocalNow()));
  SetReverseColours(screen);
  if (!state.frequencyText.empty())
    WriteItem(screen, kMessageRow, 1, " VFO FREQ ->" + state.frequencyText + " ");
  if (!state.modeText.empty())
    WriteItem(screen, kMessageRow, 34, " MODE -> " + state.modeText + " ");
  if (state.selectedMemory > 0)
    WriteItem(screen, kMessageRow, 57, " SELECTED MEMORY ->" + PrintedNumber(state.selectedMemory));
  SetNormalColours(screen);
}

}  // namespace civ
