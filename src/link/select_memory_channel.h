#pragma once

namespace civ {

struct LinkContext;

// Selects memory channel 1..99 (command 08) and records it as the selected
// channel once the frame has gone out: a frame the link gave up leaves the
// channel as it was, so that a later memory write is not told of a channel
// the receiver never heard of. Memory programming, memory clearing and the
// directory send more frames straight after and read the status themselves
// at their end, so while one of them holds the status requests only the
// frame goes out. Otherwise the status is read back; with status checking
// disabled nothing is read, and the frequency and mode are forgotten since
// they no longer describe the receiver. False when the link gave the frame
// up.
bool SelectMemoryChannel(const LinkContext& context, int channel);

// The frame alone, recorded as SelectMemoryChannel records it, with no
// status read.
bool SendChannelSelect(const LinkContext& context, int channel);

}  // namespace civ
