/*
 * Puts values just sent into the live status, marked Learnt::Sent and stamped with the current
 * time, or forgets the status after a channel select.
 */
#include "link/sent_status.h"

#include <string>

#include "link/frequency.h"
#include "link/link_context.h"
#include "model/controller_state.h"

namespace civ {

void RecordSentFrequency(const LinkContext& context, Frequency frequency, ShowSentFrequency show) {
  ControllerState& state = context.station.state;
  // While checking is enabled, a WhileUnread value is dropped here, so the status keeps what it
  // last held.
  if (show == ShowSentFrequency::WhileUnread && !state.statusCheckingDisabled) return;
  state.status.frequency =
      KnownFrequency{frequency.hertz(), Learnt::Sent, context.platform.clock.Now()};
}

void RecordSentChannel(const LinkContext& context) {
  if (context.station.state.statusCheckingDisabled) context.station.state.status.Forget();
}

void RecordSentMode(const LinkContext& context, const ModeCode* mode, std::string_view shownText,
                    ShowSentMode show) {
  ControllerState& state = context.station.state;
  if (show == ShowSentMode::Never) return;
  if (show == ShowSentMode::WhileUnread && !state.statusCheckingDisabled) return;
  // The text is copied into its own string, so the caller's view need only last for this call.
  state.status.mode =
      KnownMode{mode, std::string(shownText), Learnt::Sent, context.platform.clock.Now()};
}

}  // namespace civ
