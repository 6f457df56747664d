#pragma once

#include "link/send_outcome.h"

namespace civ {

struct LinkContext;
class Frequency;

// Sends the frequency (command 05) and, unless a multi-frame command holds it
// back, asks for the receiver's status. Once the frame has gone out, and
// before the status is read, the frequency is recorded as sent while status
// checking is off (RecordSentFrequency). Sent or GivenUp: a checked
// frequency always fits the frame, so only the link can fail it.
SendOutcome TuneFrequency(const LinkContext& context, Frequency frequency);

// The frame alone, with no status read: the caller reads back, if at all,
// and until then the frequency is recorded as sent. False when the link
// gave the frame up.
bool SendFrequency(const LinkContext& context, Frequency frequency);

}  // namespace civ
