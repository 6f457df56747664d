/*
 * Translates what curses reads into the codes a PC keyboard delivers: one character, or an
 * extended key carrying a scan code. PcKeyFor sends function keys to FunctionKey and turns
 * characters into PC codes itself; AltKeyFor serves the separate case of a key typed with Alt. A
 * key without a PC counterpart yields nullopt, so callers must be ready to get no key.
 */
#include "platform/posix/key_mapping.h"

// Must stand before curses.h: it keeps ncurses from defining its functions as macros, whose short
// names would clash with ordinary identifiers.
#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/posix/cp437.h"

namespace civ::posix {
namespace {

std::optional<Key> FunctionKey(std::uint32_t code) {
  const int curses = static_cast<int>(code);
  if (curses >= KEY_F(1) && curses <= KEY_F(10)) {
    // The codes of F1 to F10 run on without a gap on both sides, so F3 becomes kF1 + 2; F11 and
    // F12 need cases of their own.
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
    // Codes that are no PC key, KEY_RESIZE among them, end here.
    default:
      return std::nullopt;
  }
}

// Each key of the typing area: what it types plain and shifted, and the scan
// code the PC gives it with Alt (the digit row's are not its plain ones).
struct AltKey {
  char plain;
  char shifted;
  unsigned char scanCode;
};
constexpr AltKey kAltKeys[] = {
    {'`', '~', 0x29},  {'1', '!', 0x78},  {'2', '@', 0x79}, {'3', '#', 0x7A}, {'4', '$', 0x7B},
    {'5', '%', 0x7C},  {'6', '^', 0x7D},  {'7', '&', 0x7E}, {'8', '*', 0x7F}, {'9', '(', 0x80},
    {'0', ')', 0x81},  {'-', '_', 0x82},  {'=', '+', 0x83}, {'q', 'Q', 0x10}, {'w', 'W', 0x11},
    {'e', 'E', 0x12},  {'r', 'R', 0x13},  {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},
    {'i', 'I', 0x17},  {'o', 'O', 0x18},  {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'a', 'A', 0x1E},  {'s', 'S', 0x1F},  {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22},
    {'h', 'H', 0x23},  {'j', 'J', 0x24},  {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},  {' ', ' ', 0x39},
};

}  // namespace

std::optional<Key> AltKeyFor(char typed) {
  for (const AltKey& key : kAltKeys) {
    // Shift makes no difference with Alt: 'a' and 'A' both give 0x1E.
    if (key.plain == typed || key.shifted == typed) return keys::Extended(key.scanCode);
  }
  return std::nullopt;
}

std::optional<Key> PcKeyFor(TerminalKey key) {
  if (key.functionKey) return FunctionKey(key.code);
  const std::uint32_t c = key.code;
  switch (c) {
    case 0:
      return keys::Extended(3);  // ctrl-@ is an extended key on the PC
    case '\n':
    case '\r':
      return Key(1, keys::kEnter);
    // Terminals differ in which of the two Backspace sends, so both become one code; Ctrl-H
    // therefore counts as Backspace too.
    case 127:
    case 8:
      return Key(1, keys::kBackspace);
    default:
      break;
  }
  // The rest of ASCII, control characters such as TAB and ESC included, passes through unchanged.
  if (c < 0x80) return Key(1, static_cast<char>(c));
  if (auto code = PcCodeOfTypedGlyph(static_cast<char32_t>(c))) {
    return Key(1, static_cast<char>(*code));
  }
  return std::nullopt;
}

}  // namespace civ::posix
