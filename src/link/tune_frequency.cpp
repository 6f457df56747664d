#include "link/tune_frequency.h"

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/request_status.h"
#include "model/controller_state.h"

namespace civ {

SendOutcome TuneFrequency(const LinkContext& context, std::string_view megahertzText,
                          const std::function<void()>& afterSent) {
  const auto bytes = FrequencyToBcd(megahertzText, context.station.link.profile().frequencyBytes);
  if (!bytes) return SendOutcome::Refused;
  const bool sent = SendFrame(context, civcmd::kSetFrequency, *bytes);
  const SendOutcome outcome = sent ? SendOutcome::Sent : SendOutcome::GivenUp;
  if (sent && afterSent) afterSent();
  if (context.station.state.StatusRequestsHeld()) return outcome;
  RequestStatus(context);
  return outcome;
}

bool SendFrequency(const LinkContext& context, std::string_view megahertzText) {
  const auto bytes = FrequencyToBcd(megahertzText, context.station.link.profile().frequencyBytes);
  return bytes && SendFrame(context, civcmd::kSetFrequency, *bytes);
}

}  // namespace civ
