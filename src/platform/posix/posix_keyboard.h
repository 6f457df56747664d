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

  // Keys typed while `accepted` says no are read and dropped: with the
  // screen too small to show, a key would run a command the operator cannot
  // see.
  void AcceptKeysWhile(std::function<bool()> accepted) { accepted_ = std::move(accepted); }

  // Typed-ahead keys beyond this many are dropped, as a full PC keyboard
  // buffer drops them; a pasted line of 256 characters and its ENTER fit.
  static constexpr std::size_t kQueueLimit = 512;

 private:
  KeyReader& reader_;
  int inputFd_;
  std::function<bool()> accepted_;
  std::function<Micros()> now_;
  EscapeSequences sequences_;
  std::deque<Key> queue_;
};

}  // namespace civ::posix
