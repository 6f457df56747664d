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
// sequences. True when the bytes held a bell: the caller rings it once, as
// bells in one burst would sound as one anyway.
bool ShowOnTerminal(TextAdapter& screen, std::span<const std::uint8_t> bytes);

}  // namespace civ
