#include "directory/tune_to_entry.h"
#include "link/link_context.h"

#include "link/civ_frame.h"
#include "link/frequency.h"
#include "link/receiver_link.h"
#include "link/receiver_profile.h"
#include "link/sent_status.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "model/station_directory.h"
#include "platform/wait.h"

namespace civ {

bool TuneToEntry(Session& session, int number) {
  if (number < 1 || number > kDirectorySlots || number > session.directory.count) return true;
  const StationEntry& entry = session.directory.Slot(number);
  if (entry.frequency.empty()) return true;
  // A slot of a hand-made file can hold a frequency the five BCD bytes
  // cannot carry: nothing at all is sent for it.
  const auto frequency = Frequency::FromMegahertzText(entry.frequency);
  if (!frequency) return false;
  ControllerState& state = session.station.state;
  const LinkContext context = LinkOf(session);
  // The frequency and the mode go out as a pair: nothing else between them.
  const ReceiverLink::LineGuard lineHeld(session.station.link);
  // The mode alone would leave the receiver on a frequency the entry never
  // named.
  if (TuneFrequency(context, *frequency) == SendOutcome::Sent)
    KeepTypedText(state.typedFrequency, state.status, entry.frequency, frequency->hertz());
  Pause(session.platform, kFrameSpacing);
  // Only the four directory forms, in capitals, name a mode the receiver
  // knows; anything else would be a guess at its data bytes, and is shown
  // as the entry has it without a frame.
  if (const ModeCode* mode = session.station.link.profile().ModeByDirectoryForm(entry.mode))
    SetMode(context, *mode, ShowSentMode::WhileUnread, entry.mode);
  else
    RecordSentMode(context, nullptr, entry.mode, ShowSentMode::WhileUnread);
  return true;
}

}  // namespace civ
