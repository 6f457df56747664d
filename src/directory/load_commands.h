#pragma once

#include <optional>

namespace civ {

struct Session;

// L at the directory menu: one entry (1..480) into one memory channel
// (1..99). A refusal of either answer buzzes and asks both again. ESC as the
// first key of an answer goes back to the menu with nothing sent. The
// channel written, or nullopt when the operator left.
std::optional<int> LoadOneEntry(Session& session);

// The channels a block wrote; lastChannel is below firstChannel when ESC
// halted it before the first entry.
struct BlockLoaded {
  int firstChannel = 0;
  int lastChannel = 0;
};

// B at the directory menu: entries f..l into channels m.. upward, each
// question asked again until its answer fits (l not below f, the last
// channel not above 99). ESC as the first key of an answer goes back to the
// menu with nothing sent (nullopt). ESC, looked for once before each entry
// without waiting, halts before that entry. Completed or halted, the receiver
// is left on channel 1.
std::optional<BlockLoaded> BlockLoad(Session& session);

}  // namespace civ
