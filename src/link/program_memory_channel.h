#pragma once

#include <string_view>

#include "link/send_outcome.h"

namespace civ {

struct LinkContext;
struct ModeCode;

// Stores a frequency and a mode in memory channel 1..99: selects the
// channel, then 0.2 s apart sets the frequency, sets the mode and writes the
// memory. Without a mode (a directory slot whose mode text names none of
// the four) no mode frame goes out, but its pause stays, so the write still
// follows the select by 0.6 s and the receiver is given the same time to
// settle. Callers hold back the status requests of these frames; what the
// panel shows is theirs to record.
//
// A frequency text the five BCD bytes cannot hold is Refused before the
// select: a write must never store the frequency the receiver had before.
// A frame the link gives up starts the channel again from its select
// (SendChannelFrames), so no write ever stores what a failure left on the
// receiver. GivenUp when the channel was given up for good, its write
// unsent.
SendOutcome ProgramMemoryChannel(const LinkContext& context, int channel,
                                 std::string_view megahertzText, const ModeCode* mode);

}  // namespace civ
