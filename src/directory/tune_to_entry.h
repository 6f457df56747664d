#pragma once

namespace civ {

struct Session;

// Sets the receiver's frequency and then, 0.2 s later, its mode from entry
// `number`; nothing at all for an entry above the count or without a
// frequency. No status request follows either frame while the directory
// holds them back. With status checking off the panel shows the entry's
// texts as stored. A mode text that is none of the four (a hand-made file)
// sends no mode frame. False when the entry's frequency is one the five BCD
// bytes cannot hold (a hand-made file): nothing at all is sent for it, and
// the panel keeps what it showed.
bool TuneToEntry(Session& session, int number);

}  // namespace civ
