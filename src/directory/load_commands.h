#pragma once

namespace civ {

struct Session;

// L at the directory menu: one entry (1..480) into one memory channel
// (1..99). A refusal of either answer buzzes and asks both again.
void LoadOneEntry(Session& session);

// B at the directory menu: entries f..l into channels m.. upward, each
// question asked again until its answer fits (l not below f, the last
// channel not above 99). ESC, looked for once before each entry without
// waiting, halts before that entry. Completed or halted, the receiver is left
// on channel 1.
void BlockLoad(Session& session);

}  // namespace civ
