#pragma once

namespace civ {

struct Session;

// L at the directory menu: one entry (1..480) into one memory channel
// (1..99). A refusal of either answer, or of an entry whose frequency the
// five BCD bytes cannot hold, buzzes and asks both again. ESC as the first
// key of an answer goes back to the menu with nothing sent: false.
bool LoadOneEntry(Session& session);

// B at the directory menu: entries f..l into channels m.. upward, each
// question asked again until its answer fits (l not below f, the last
// channel not above 99). ESC as the first key of an answer goes back to the
// menu with nothing sent: false. ESC, looked for once before each entry
// without waiting, halts before that entry. An entry whose frequency the five
// BCD bytes cannot hold buzzes and sends nothing, its channel left as it was.
// Completed or halted, the receiver is left on channel 1.
bool BlockLoad(Session& session);

}  // namespace civ
