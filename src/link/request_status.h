#pragma once

namespace civ {

struct Session;

// Reads the receiver's frequency and mode into frequencyText and modeText;
// does nothing while status checking is disabled.
void RequestStatus(Session& session);

}  // namespace civ
