#include "link/tune_frequency.h"

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/session.h"
#include "screen/sounds.h"

namespace civ {

void TuneFrequency(Session& session, std::string_view megahertzText) {
  const auto bytes = FrequencyToBcd(megahertzText);
  if (!bytes) {
    ErrorBuzz(session.platform);
    return;
  }
  SendFrame(session, civcmd::kSetFrequency, *bytes);
  if (session.state.StatusRequestsHeld()) return;
  RequestStatus(session);
}

}  // namespace civ
