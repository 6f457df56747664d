#include "commands/command_handlers.h"
#include "link/session.h"
#include "link/tune_frequency.h"
#include "model/number_text.h"
#include "screen/line_input.h"
#include "screen/screens.h"
#include "screen/sounds.h"

namespace civ {

void FrequencyCommand(Session& session) {
  TextAdapter& screen = session.screen();
  for (;;) {
    ClearTextWindow(screen);
    screen.NewLine();
    const float megahertz = AskNumber(session.platform, "FREQUENCY (MHz)");
    if (megahertz == 0) return;
    if (!InTuningRange(megahertz)) {
      ErrorBuzz(session.platform);
      continue;
    }
    // The typed value keeps 7 significant digits, and that text is what
    // gets tuned.
    const std::string text = NumberText(megahertz);
    if (session.state.statusCheckingDisabled) session.state.frequencyText = text + " MHz";
    TuneFrequency(session, text);
    return;
  }
}

}  // namespace civ
