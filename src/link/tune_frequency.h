#pragma once

#include <functional>
#include <string_view>

#include "link/send_outcome.h"

namespace civ {

struct LinkContext;

// Sends the frequency (command 05) and, unless a multi-frame command holds it
// back, asks for the receiver's status. Does not record the frequency as
// sent: callers that show what they sent do that in `afterSent`, which runs
// only once the frame has gone out and before the status is read, so that a
// frame the link gave up leaves the panel as it was. A text FrequencyToBcd
// refuses sends nothing (Refused); callers that prompt refuse such text
// (ReceiverProfile::Tunable) before they get here, or buzz. GivenUp only when
// the link gave the frame up: a refused text is no fault of the line.
SendOutcome TuneFrequency(const LinkContext& context, std::string_view megahertzText,
                          const std::function<void()>& afterSent = {});

// The frame alone: no status read, no sound. False when the text cannot be
// put in the frame or the link gave the frame up.
bool SendFrequency(const LinkContext& context, std::string_view megahertzText);

}  // namespace civ
