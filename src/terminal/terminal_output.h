#pragma once

#include <cstdint>
#include <span>

#include "platform/text_adapter.h"

namespace civ {

// What the terminal link shows, typed and received alike: console output at
// the cursor in the text window, which scrolls only its own rows. Each byte
// is either one of the console's few controls (bell, tab, new line, home,
// clear, cursor moves) or its PC glyph in screen memory; none is ever handed
// on to the operator's own terminal, so a device cannot drive it with escape
// sequences. Returns how many bells the bytes held; whether and how often
// they ring is the caller's to decide.
int ShowOnTerminal(TextAdapter& screen, std::span<const std::uint8_t> bytes);

}  // namespace civ
