#pragma once

namespace civ {

struct LinkContext;

// Erases the channel the receiver has selected (command 0B). No status
// request follows: the caller selected the channel and reads the status at
// its end. False when the link gave the frame up.
bool ClearMemory(const LinkContext& context);

// Erases memory channel 1..99: selects it, then 0.2 s later clears it, and
// pauses 0.2 s more. A frame the link gives up starts the channel again from
// its select (SendChannelFrames), so a lone clear never hits whatever
// channel a failure left selected. False when the channel was given up for
// good. Callers hold back the select's status request.
bool ClearMemoryChannel(const LinkContext& context, int channel);

}  // namespace civ
