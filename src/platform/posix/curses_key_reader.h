#pragma once

#include "platform/posix/posix_keyboard.h"
#include "platform/posix/terminal_session.h"

namespace civ::posix {

// Keys from curses' standard screen, which the terminal session has put in
// no-delay, keypad mode; none once the session gave the terminal back.
class CursesKeyReader : public KeyReader {
 public:
  explicit CursesKeyReader(const TerminalSession& session) : session_(session) {}
  std::optional<TerminalKey> Next() override;

 private:
  const TerminalSession& session_;
};

}  // namespace civ::posix
