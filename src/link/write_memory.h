#pragma once

namespace civ {

struct Session;

// Stores the receiver's current frequency and mode in its selected channel
// (command 09). Changes nothing the panel shows, so no status request
// follows.
void WriteMemory(Session& session);

}  // namespace civ
