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

// The PC's Alt with the key that types `typed` (either case, shifted or not,
// on a US layout): an extended key, 0 and that key's Alt scan code; nothing
// for a character that is not on a key.
std::optional<Key> AltKeyFor(char typed);

}  // namespace civ::posix
