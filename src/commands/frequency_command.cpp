#include "commands/command_handlers.h"
#include "link/frequency.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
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
  // tuned and, while status checking is off, shown.
  const std::string text = NumberText(*megahertz);
  const auto frequency = Frequency::FromMegahertzText(text);
  if (!frequency) return;
  ControllerState& state = session.station.state;
  if (TuneFrequency(LinkOf(session), *frequency) == SendOutcome::Sent)
    KeepTypedText(state.typedFrequency, state.status, text, frequency->hertz());
}

}  // namespace civ
