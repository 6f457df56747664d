#include "directory/tune_to_entry.h"
#include "link/link_context.h"

#include "link/civ_frame.h"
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
  ControllerState& state = session.station.state;
  // The frequency and the mode go out as a pair: nothing else between them.
  const ReceiverLink::LineGuard lineHeld(session.station.link);
  // The mode alone would leave the receiver on a frequency the entry never
  // named.
  const SendOutcome tuned = TuneFrequency(LinkOf(session), entry.frequency);
  if (tuned == SendOutcome::Refused) return false;
  if (tuned == SendOutcome::Sent && state.statusCheckingDisabled)
    RecordSentFrequency(state.status, entry.frequency, session.platform.clock.Now());
  Pause(session.platform, kFrameSpacing);
  // Only the four directory forms, in capitals, name a mode the receiver
  // knows; anything else would be a guess at its data bytes, and is shown
  // as the entry has it without a frame.
  const ModeCode* mode = session.station.link.profile().ModeByDirectoryForm(entry.mode);
  const bool modeSent = mode == nullptr || SetMode(LinkOf(session), *mode);
  if (modeSent && state.statusCheckingDisabled)
    RecordSentMode(state.status, mode, entry.mode, session.platform.clock.Now());
  return true;
}

}  // namespace civ
