#include "platform/posix/posix_keyboard.h"

namespace civ::posix {

bool PosixKeyboard::Pump() {
  // Reads the reader dry so that the clock's poll on the terminal sees only
  // what arrives afterwards; bounded, in case a paste floods it.
  std::vector<Key> keys;
  for (std::size_t taken = 0; taken < 4 * kQueueLimit; ++taken) {
    auto typed = reader_.Next();
    if (!typed) {
      sequences_.EndOfInput(keys);
      break;
    }
    sequences_.Feed(*typed, now_(), keys);
  }
  // Keys typed while the screen cannot be seen are dropped, never run blind;
  // the sequences are still read to their ends so none is split.
  if (accepted_ && !accepted_()) return !queue_.empty();
  for (Key& key : keys) {
    if (queue_.size() < kQueueLimit) queue_.push_back(std::move(key));
  }
  return !queue_.empty();
}

bool PosixKeyboard::KeyWaiting() {
  return Pump();
}

std::optional<Key> PosixKeyboard::ReadKey() {
  Pump();
  if (queue_.empty()) return std::nullopt;
  Key key = std::move(queue_.front());
  queue_.pop_front();
  return key;
}

}  // namespace civ::posix
