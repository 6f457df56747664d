#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/time.h"

namespace civ::test {

class VirtualClock;

// Keys each pressed at a virtual time. The controller sees a key only once
// its time has come, and keys come out in time order, keys of the same time
// in the order they were queued.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  void PressAt(Micros at, Key key);
  // Every character of `text` as a key, the first at `at`, each next one
  // `gap` later.
  void TypeAt(Micros at, std::string_view text, Micros gap = 0);

  bool KeyWaiting() override;
  std::optional<Key> ReadKey() override;

  // The time of the earliest queued key, due or not.
  std::optional<Micros> NextKeyTime() const;
  std::size_t queued() const { return keys_.size(); }

 private:
  bool Due() const;

  VirtualClock& clock_;
  std::multimap<Micros, Key> keys_;
};

}  // namespace civ::test
