#pragma once

#include <string_view>

#include "platform/time.h"

namespace civ {

struct ReceiverStatus;
struct ModeCode;

// Records what was sent as the receiver's status, for when nothing is read
// back: the text is how it was given and how the panel shows it.
void RecordSentFrequency(ReceiverStatus& status, std::string_view megahertzText, Micros at);
// `mode` is null for a mode the receiver does not have (a directory entry's
// own text), which is shown but was never sent.
void RecordSentMode(ReceiverStatus& status, const ModeCode* mode, std::string_view shownText,
                    Micros at);

}  // namespace civ
