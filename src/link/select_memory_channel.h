#pragma once

namespace civ {

struct Session;

// Selects memory channel 1..99 (command 08) and records it as
// selectedMemory. Memory programming, memory clearing and the directory send
// more frames straight after and read the status themselves at their end,
// so while one of them runs only the frame goes out. Otherwise the status is
// read back; with status checking disabled nothing is read, and the
// frequency and mode on the panel are blanked since they no longer describe
// the receiver.
void SelectMemoryChannel(Session& session, int channel);

}  // namespace civ
