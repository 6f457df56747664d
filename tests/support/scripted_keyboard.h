#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/time.h"
#include "platform/watch_registry.h"

namespace civ::test {

class VirtualClock;

// Keys each pressed at a virtual time. The controller sees a key only once
// its time has come, and keys come out in time order, keys of the same time
// in the order they were queued. A source of the clock's registry: the
// next key wakes a key wait.
class ScriptedKeyboard : public Keyboard, public WaitSource {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock);

  void PressAt(Micros at, Key key);
  // Every character of `text` as a key, the first at `at`, each next one
  // `gap` later.
  void TypeAt(Micros at, std::string_view text, Micros gap = 0);

  bool KeyWaiting() override;
  std::optional<Key> ReadKey() override;

  // The time of the earliest queued key, due or not.
  std::optional<Micros> NextKeyTime() const;
  std::size_t queued() const { return keys_.size(); }

  // WaitSource: the queue is the keyboard's own, so there is nothing to
  // take; a due key is input waiting.
  bool InputWaiting() override { return Due(); }
  std::optional<Micros> NextArrival() const override { return NextKeyTime(); }

 private:
  bool Due() const;

  VirtualClock& clock_;
  std::multimap<Micros, Key> keys_;
  Watch watch_;
};

}  // namespace civ::test
