#pragma once

#include <cstddef>
#include <vector>

#include "platform/key_codes.h"
#include "platform/posix/key_mapping.h"
#include "platform/time.h"

namespace civ::posix {

// Turns what the terminal's key reader hands over into PC keys, taking care
// of what the reader passes on byte by byte because the terminal's
// description does not know it: an escape sequence it does not know (a
// Ctrl-Left, a paste marker) is read to its end and dropped whole, so that
// its tail never arrives as keys; ESC followed at once by a printable key is
// the PC's Alt key, an extended key that no command or answer takes. ESC
// alone stays ESC: the reader has already waited the escape delay for more.
class EscapeSequences {
 public:
  // A sequence is at most this many bytes, ESC included; the byte that would
  // make it longer ends it and counts as a key of its own.
  static constexpr std::size_t kLongestSequence = 32;
  // A sequence not ended this long after its ESC is given up: a key typed
  // later is a key again.
  static constexpr Micros kSequenceTime = 100'000;

  // One result of the reader, read at `now`; appends the PC keys it ends.
  void Feed(TerminalKey key, Micros now, std::vector<Key>& keys);
  // The reader has nothing more for now.
  void EndOfInput(std::vector<Key>& keys);

 private:
  enum class State {
    Ground,
    Escape,      // ESC read: the next key decides
    Introduced,  // ESC [ or ESC O read, parameters or the final byte to come
  };

  void InSequence(TerminalKey key, Micros now, std::vector<Key>& keys);

  State state_ = State::Ground;
  Micros startedAt_ = 0;
  std::size_t length_ = 0;
  // The Linux console's function keys put a second [ after ESC [.
  bool secondBracketAllowed_ = false;
};

}  // namespace civ::posix
