#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/sent_status.h"
#include "link/tune_frequency.h"
#include "model/controller_state.h"
#include "model/number_text.h"
#include "model/session.h"
#include "screen/prompts.h"

namespace civ {

void FrequencyCommand(Session& session) {
  const auto megahertz = AskNumberUntilAccepted<float>(
      session.platform, {.prompt = "FREQUENCY (MHz)"}, [&session](float typed) {
        return session.station.link.profile().InRange(typed) ? std::optional(typed) : std::nullopt;
      });
  if (!megahertz) return;
  // The typed value keeps 7 significant digits, and that text is what gets
  // tuned.
  const std::string text = NumberText(*megahertz);
  TuneFrequency(LinkOf(session), text, [&session, &text] {
    if (session.station.state.statusCheckingDisabled)
      RecordSentFrequency(session.station.state.status, text, session.platform.clock.Now());
  });
}

}  // namespace civ
