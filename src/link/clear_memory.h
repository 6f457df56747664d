#pragma once

namespace civ {

struct Session;

// Erases the channel the receiver has selected (command 0B). No status
// request follows: the caller selected the channel and reads the status at
// its end.
void ClearMemory(Session& session);

}  // namespace civ
