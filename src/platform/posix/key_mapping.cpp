#include "platform/posix/key_mapping.h"

#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/posix/cp437.h"

namespace civ::posix {
namespace {

std::optional<Key> FunctionKey(std::uint32_t code) {
  const int curses = static_cast<int>(code);
  if (curses >= KEY_F(1) && curses <= KEY_F(10)) {
    return keys::Extended(static_cast<unsigned char>(keys::kF1 + (curses - KEY_F(1))));
  }
  switch (curses) {
    case KEY_F(11):
      return keys::Extended(keys::kF11);
    case KEY_F(12):
      return keys::Extended(keys::kF12);
    case KEY_ENTER:
      return Key(1, keys::kEnter);
    case KEY_BACKSPACE:
      return Key(1, keys::kBackspace);
    // The editing and keypad keys, under the names terminals give them.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return keys::Extended(keys::kHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return keys::Extended(keys::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return keys::Extended(keys::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return keys::Extended(keys::kPageDown);
    case KEY_UP:
      return keys::Extended(keys::kUp);
    case KEY_DOWN:
      return keys::Extended(keys::kDown);
    case KEY_LEFT:
      return keys::Extended(keys::kLeft);
    case KEY_RIGHT:
      return keys::Extended(keys::kRight);
    case KEY_IC:
      return keys::Extended(keys::kInsert);
    case KEY_DC:
      return keys::Extended(keys::kDelete);
    case KEY_BTAB:
      return keys::Extended(15);  // shift-TAB
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Key> PcKeyFor(TerminalKey key) {
  if (key.functionKey) return FunctionKey(key.code);
  const std::uint32_t c = key.code;
  switch (c) {
    case 0:
      return keys::Extended(3);  // ctrl-@ is an extended key on the PC
    case '\n':
    case '\r':
      return Key(1, keys::kEnter);
    case 127:
    case 8:
      return Key(1, keys::kBackspace);
    default:
      break;
  }
  if (c < 0x80) return Key(1, static_cast<char>(c));
  if (auto code = PcCodeOfTypedGlyph(static_cast<char32_t>(c))) {
    return Key(1, static_cast<char>(*code));
  }
  return std::nullopt;
}

}  // namespace civ::posix
