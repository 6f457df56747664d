/*
 * Both functions send the frequency as BCD in one set frame and record it only once that has gone
 * out; TuneFrequency may then ask for the status, SendFrequency leaves that to its caller.
 */
#include "link/tune_frequency.h"

#include "link/civ_frame.h"
#include "link/frequency.h"
#include "link/frequency_bcd.h"
#include "link/link_context.h"
#include "link/request_status.h"
#include "link/sent_status.h"
#include "model/controller_state.h"

namespace civ {

SendOutcome TuneFrequency(const LinkContext& context, Frequency frequency) {
  const bool sent = SendFrame(context, civcmd::kSetFrequency, FrequencyToBcd(frequency));
  // Recorded before the request, so that what the status read brings comes later and has the last
  // word.
  if (sent) RecordSentFrequency(context, frequency, ShowSentFrequency::WhileUnread);
  if (!context.station.state.StatusRequestsHeld()) RequestStatus(context);
  return sent ? SendOutcome::Sent : SendOutcome::GivenUp;
}

bool SendFrequency(const LinkContext& context, Frequency frequency) {
  if (!SendFrame(context, civcmd::kSetFrequency, FrequencyToBcd(frequency))) return false;
  RecordSentFrequency(context, frequency, ShowSentFrequency::Always);
  return true;
}

}  // namespace civ
