#pragma once

namespace civ {

struct LinkContext;

// Stores the receiver's current frequency and mode in its selected channel
// (command 09). Changes nothing the panel shows, so no status request
// follows.
// False when the link gave the frame up.
bool WriteMemory(const LinkContext& context);

}  // namespace civ
