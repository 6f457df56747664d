#include "link/tune_frequency.h"

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/link_context.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "screen/sounds.h"

namespace civ {

void TuneFrequency(const LinkContext& context, std::string_view megahertzText) {
  const auto bytes = FrequencyToBcd(megahertzText);
  if (!bytes) {
    ErrorBuzz(context.platform);
    return;
  }
  SendFrame(context, civcmd::kSetFrequency, *bytes);
  if (context.state.StatusRequestsHeld()) return;
  RequestStatus(context);
}

}  // namespace civ
