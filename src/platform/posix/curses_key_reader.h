#pragma once

#include "platform/posix/posix_keyboard.h"

namespace civ::posix {

// Keys from curses' standard screen, which the terminal session has put in
// no-delay, keypad mode.
class CursesKeyReader : public KeyReader {
 public:
  std::optional<TerminalKey> Next() override;
};

}  // namespace civ::posix
