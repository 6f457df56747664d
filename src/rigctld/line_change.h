#pragma once

#include "rigctld/receiver_access.h"

#include "platform/platform.h"

namespace civ {
struct Station;
}

namespace civ::rigctld {

// Puts a client's change on the line with the frame the keys' shared
// operation sends, and records what was sent once that frame has gone out:
// a frame the link gave up leaves the frequency, the mode, the channel and
// the panel as they were. The read-back and the pause after it are the
// caller's (LinePace), which holds the line. Returns the status the client
// is answered with: a failed step's error as Hamlib's number, and nothing
// asked of the operator.
int SendChange(Platform& platform, Station& station, const ReceiverChange& change);

}  // namespace civ::rigctld
