#pragma once

#include <string>

namespace civ {

// A key as the PC keyboard delivers it: one character, or for an extended key
// two characters, a zero byte and the scan code.
using Key = std::string;

namespace keys {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

// Scan codes of the extended keys.
inline constexpr unsigned char kF1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char kF11 = 133;
inline constexpr unsigned char kF12 = 134;
inline constexpr unsigned char kHome = 71;
inline constexpr unsigned char kUp = 72;
inline constexpr unsigned char kPageUp = 73;
inline constexpr unsigned char kLeft = 75;
inline constexpr unsigned char kRight = 77;
inline constexpr unsigned char kEnd = 79;
inline constexpr unsigned char kDown = 80;
inline constexpr unsigned char kPageDown = 81;
inline constexpr unsigned char kInsert = 82;
inline constexpr unsigned char kDelete = 83;

inline Key Extended(unsigned char scanCode) {
  return Key{'\0', static_cast<char>(scanCode)};
}
inline bool IsExtended(const Key& key) {
  return key.size() == 2 && key[0] == '\0';
}
inline bool Is(const Key& key, char c) {
  return key.size() == 1 && key[0] == c;
}
// The key's character with a to z raised to A to Z, how every single-key
// choice is matched; '\0' for an extended key, which matches no choice.
inline char UpperCase(const Key& key) {
  if (key.size() != 1) return '\0';
  const char c = key[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace keys

}  // namespace civ
