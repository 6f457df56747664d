#pragma once

#include "link/send_outcome.h"

namespace civ {

struct Session;

// Copies directory slot `number` (1..480, filled or not) into memory channel
// `channel` (1..99): select, frequency, mode and write, 0.2 s apart, and
// nothing after the write. An empty slot sends a frequency of 0; a mode text
// that is none of the four sends no mode frame. Runs only while the
// directory holds back status requests, and leaves the panel's texts alone;
// the channel becomes the selected one. A frequency the five BCD bytes
// cannot hold (a hand-made file) sends nothing: Refused. A frame the link
// gives up starts the channel again from its select; GivenUp when it was
// given up for good.
SendOutcome LoadEntryIntoMemory(Session& session, int number, int channel);

}  // namespace civ
