#pragma once

#include <string_view>

#include "link/send_outcome.h"

namespace civ {

struct LinkContext;

// Sends the frequency (command 05) and, unless a multi-frame command holds it
// back, asks for the receiver's status. Does not record the frequency as
// sent: callers that show what they sent do that. A text FrequencyToBcd
// refuses sends nothing (Refused); callers that prompt refuse such text
// (ReceiverProfile::Tunable) before they get here, or buzz. GivenUp only when
// the link gave the frame up: a refused text is no fault of the line.
SendOutcome TuneFrequency(const LinkContext& context, std::string_view megahertzText);

}  // namespace civ
