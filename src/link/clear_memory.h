#pragma once

namespace civ {

struct LinkContext;

// Erases the channel the receiver has selected (command 0B). No status
// request follows: the caller selected the channel and reads the status at
// its end.
void ClearMemory(const LinkContext& context);

}  // namespace civ
