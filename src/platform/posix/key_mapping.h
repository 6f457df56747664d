#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_codes.h"

namespace civ::posix {

// One result of the terminal's key reader: a function key (`functionKey`, code
// a KEY_ number of the curses library) or a character (code its Unicode value).
struct TerminalKey {
  bool functionKey = false;
  std::uint32_t code = 0;
};

// The key as the PC keyboard would deliver it, or nothing for a key the PC
// has no code for.
std::optional<Key> PcKeyFor(TerminalKey key);

}  // namespace civ::posix
