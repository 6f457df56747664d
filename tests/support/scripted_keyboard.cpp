/*
 * Hands out queued keys once virtual time has reached them. A look that finds no key due is noted
 * with the clock as an idle poll, so a loop that asks again and again without waiting ends in
 * ControllerSpins.
 */
#include "support/scripted_keyboard.h"

#include "support/virtual_clock.h"

namespace civ::test {

// The handler is empty because keys are fetched through ReadKey; the registration only lets the
// next key's time wake a wait.
ScriptedKeyboard::ScriptedKeyboard(VirtualClock& clock)
    : clock_(clock),
      watch_(clock.watches().Add(
          *this, [] {}, WatchFor::Keys)) {}

void ScriptedKeyboard::PressAt(Micros at, Key key) {
  keys_.emplace(at, std::move(key));
}

void ScriptedKeyboard::TypeAt(Micros at, std::string_view text, Micros gap) {
  for (char c : text) {
    PressAt(at, Key(1, c));
    at += gap;
  }
}

bool ScriptedKeyboard::KeyWaiting() {
  if (Due()) return true;
  clock_.NoteIdlePoll();
  return false;
}

std::optional<Key> ScriptedKeyboard::ReadKey() {
  if (!Due()) {
    clock_.NoteIdlePoll();
    return std::nullopt;
  }
  auto first = keys_.begin();
  Key key = std::move(first->second);
  keys_.erase(first);
  return key;
}

std::optional<Micros> ScriptedKeyboard::NextKeyTime() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.begin()->first;
}

bool ScriptedKeyboard::Due() const {
  return !keys_.empty() && keys_.begin()->first <= clock_.virtualNow();
}

}  // namespace civ::test
