#include "platform/posix/escape_sequences.h"

namespace civ::posix {
namespace {

constexpr std::uint32_t kEscape = 27;

bool IsCharacter(TerminalKey key, std::uint32_t c) {
  return !key.functionKey && key.code == c;
}

bool IsPrintableAscii(TerminalKey key) {
  return !key.functionKey && key.code >= 0x20 && key.code <= 0x7E;
}

void Append(std::vector<Key>& keys, TerminalKey key) {
  if (auto pc = PcKeyFor(key)) keys.push_back(std::move(*pc));
}

}  // namespace

void EscapeSequences::Feed(TerminalKey key, Micros now, std::vector<Key>& keys) {
  switch (state_) {
    case State::Ground:
      if (IsCharacter(key, kEscape)) {
        state_ = State::Escape;
        startedAt_ = now;
        length_ = 1;
      } else {
        Append(keys, key);
      }
      return;
    case State::Escape:
      if (IsCharacter(key, '[') || IsCharacter(key, 'O')) {
        state_ = State::Introduced;
        length_ = 2;
        secondBracketAllowed_ = key.code == '[';
        return;
      }
      state_ = State::Ground;
      if (IsPrintableAscii(key)) {
        if (auto alt = AltKeyFor(static_cast<char>(key.code))) keys.push_back(std::move(*alt));
        return;
      }
      // ESC, then a key that makes no Alt key: both as they are.
      keys.push_back(Key(1, keys::kEscape));
      Feed(key, now, keys);
      return;
    case State::Introduced:
      InSequence(key, now, keys);
      return;
  }
}

void EscapeSequences::InSequence(TerminalKey key, Micros now, std::vector<Key>& keys) {
  const bool inTime = now - startedAt_ <= kSequenceTime;
  const bool fits = length_ < kLongestSequence;
  if (inTime && fits && IsPrintableAscii(key)) {
    ++length_;
    const bool secondBracket = secondBracketAllowed_ && key.code == '[';
    secondBracketAllowed_ = false;
    // Parameter and intermediate bytes go on; any other is the final byte,
    // which ends the sequence, dropped whole.
    if (secondBracket || key.code < 0x40) return;
    state_ = State::Ground;
    return;
  }
  // Cut short, too long or too slow: what came of it is dropped, and this
  // key is read afresh.
  state_ = State::Ground;
  Feed(key, now, keys);
}

void EscapeSequences::EndOfInput(std::vector<Key>& keys) {
  if (state_ != State::Escape) return;
  state_ = State::Ground;
  keys.push_back(Key(1, keys::kEscape));
}

}  // namespace civ::posix
