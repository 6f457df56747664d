#include "commands/channel_number.h"
#include "commands/command_handlers.h"
#include "commands/select_memory_channel.h"
#include "link/session.h"
#include "screen/line_input.h"
#include "screen/screens.h"
#include "screen/sounds.h"

namespace civ {

void SelectMemoryCommand(Session& session) {
  TextAdapter& screen = session.screen();
  for (;;) {
    ClearTextWindow(screen);
    screen.NewLine();
    const std::string answer = AskText(session.platform, "MEMORY CHANNEL");
    if (answer.empty()) return;
    KeyClick(session.platform, session.settings);
    // Letters after the number are ignored ("12AB" is 12); text that starts
    // with none reads as 0 and is refused with the out-of-range numbers.
    if (const auto channel = ChannelNumber(LeadingSingle(answer))) {
      SelectMemoryChannel(session, *channel);
      return;
    }
    ErrorBuzz(session.platform);
  }
}

// selectedMemory holds only whole channels 0..99, 0 before the first
// selection, so one up from none is 1 and one down from none is 99.
void MemoryUpCommand(Session& session) {
  SelectMemoryChannel(session, NextChannel(session.state.selectedMemory));
}

void MemoryDownCommand(Session& session) {
  SelectMemoryChannel(session, PreviousChannel(session.state.selectedMemory));
}

}  // namespace civ
