#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/receiver_link.h"
#include "link/select_memory_channel.h"
#include "model/answer_parsing.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "screen/prompts.h"
#include "screen/sounds.h"

namespace civ {

void SelectMemoryCommand(Session& session) {
  const auto channel = AskTextUntilAccepted<int>(
      session.platform, {.prompt = "MEMORY CHANNEL"}, [&session](const std::string& answer) {
        KeyClick(session.platform, session.settings);
        // Letters after the number are ignored ("12AB"
        // is 12); text that starts with none reads as 0
        // and is refused with the out-of-range numbers.
        return ChannelNumber(session.station.link.profile(), LeadingSingle(answer));
      });
  if (channel) SelectMemoryChannel(LinkOf(session), *channel);
}

// The selected channel is only whole channels of the receiver, 0 before the
// first selection, so one up from none is 1 and one down from none is 99.
void MemoryUpCommand(Session& session) {
  SelectMemoryChannel(LinkOf(session), NextChannel(session.station.link.profile(),
                                                   session.station.state.status.selectedChannel));
}

void MemoryDownCommand(Session& session) {
  SelectMemoryChannel(LinkOf(session),
                      PreviousChannel(session.station.link.profile(),
                                      session.station.state.status.selectedChannel));
}

}  // namespace civ
