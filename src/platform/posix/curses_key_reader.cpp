#include "platform/posix/curses_key_reader.h"

#include "platform/posix/curses_include.h"

namespace civ::posix {

std::optional<TerminalKey> CursesKeyReader::Next() {
  if (!session_.active()) return std::nullopt;
  for (;;) {
    wint_t typed = 0;
    const int result = wget_wch(stdscr, &typed);
    if (result == ERR) return std::nullopt;
    // Resizes are taken from SIGWINCH by the clock, not from the key stream.
    if (result == KEY_CODE_YES && typed == KEY_RESIZE) continue;
    return TerminalKey{result == KEY_CODE_YES, static_cast<std::uint32_t>(typed)};
  }
}

}  // namespace civ::posix
