#pragma once

namespace civ {

struct Session;

// Fills one slot from four questions on row 25: its number (1 to 481, one
// more than the list shows), its name (kept to 30 characters), its frequency
// (25 to 999.999 MHz, kept as typed) and its mode (one key). Every question
// is asked again until its answer is acceptable. Sets directoryChanged first
// and raises the count to the slot's number. Sends nothing to the receiver.
// ESC at any question gives the edit up: the slot and directoryChanged are
// put back as they were, and the result is false.
bool EditEntry(Session& session);

}  // namespace civ
