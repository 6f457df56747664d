#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "platform/keyboard.h"
#include "platform/posix/escape_sequences.h"
#include "platform/posix/key_mapping.h"
#include "platform/posix/monotonic_time.h"

namespace civ::posix {

// Where the terminal's keys come from: the next one already typed, or nothing;
// never waits.
class KeyReader {
 public:
  virtual ~KeyReader() = default;
  virtual std::optional<TerminalKey> Next() = 0;
};

// The terminal's keys as PC key codes. Keys are taken from the reader into a
// queue whenever the keyboard is asked, so that asking whether one is waiting
// never loses it.
class PosixKeyboard : public Keyboard {
 public:
  // `inputFd` is the descriptor the clock watches for typed keys (-1: none);
  // `now` tells when each key was read.
  PosixKeyboard(KeyReader& reader, int inputFd, std::function<Micros()> now = MonotonicNow)
      : reader_(reader), inputFd_(inputFd), now_(std::move(now)) {}

  bool KeyWaiting() override;
  std::optional<Key> ReadKey() override;

  // Takes what the terminal has typed into the queue; true if a key is queued.
  bool Pump();
  int inputFd() const { return inputFd_; }

  // Typed-ahead keys beyond this many are dropped, as a full PC keyboard
  // buffer drops them.
  static constexpr std::size_t kQueueLimit = 64;

 private:
  KeyReader& reader_;
  int inputFd_;
  std::function<Micros()> now_;
  EscapeSequences sequences_;
  std::deque<Key> queue_;
};

}  // namespace civ::posix
