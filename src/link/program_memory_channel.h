#pragma once

#include "link/send_outcome.h"

namespace civ {

struct LinkContext;
struct ModeCode;
class Frequency;

// What a written channel leaves on the panel: memory programming shows the
// mode, and while status checking is off the frequency (ShowSentFrequency,
// ShowSentMode); a directory entry loaded into a memory and a headless
// restore show nothing.
enum class ShowWrittenChannel { Sent, Nothing };

// Stores a frequency and a mode in memory channel 1..99: selects the
// channel, then 0.2 s apart sets the frequency, sets the mode and writes the
// memory. Without a mode (a directory slot whose mode text names none of
// the four) no mode frame goes out, but its pause stays, so the write still
// follows the select by 0.6 s and the receiver is given the same time to
// settle. Callers hold back the status requests of these frames. What was
// sent is recorded, as `show` says, only once the write has gone out.
//
// A frame the link gives up starts the channel again from its select
// (SendChannelFrames), so no write ever stores what a failure left on the
// receiver. GivenUp when the channel was given up for good, its write
// unsent.
SendOutcome ProgramMemoryChannel(const LinkContext& context, int channel, Frequency frequency,
                                 const ModeCode* mode, ShowWrittenChannel show);

}  // namespace civ
