#pragma once

#include <ostream>
#include <vector>

#include "platform/speaker.h"
#include "platform/time.h"

namespace civ::test {

class VirtualClock;

// A tone or the console bell, with the virtual time it was started.
struct Sound {
  Micros at = 0;
  int hertz = 0;
  int ticks = 0;
  bool bell = false;
  bool operator==(const Sound&) const = default;
};
void PrintTo(const Sound& sound, std::ostream* out);

inline Sound ToneAt(Micros at, int hertz, int ticks) {
  return {at, hertz, ticks, false};
}
inline Sound BellAt(Micros at) {
  return {at, 0, 0, true};
}
// The two tones the program makes: an accepted key, a refused input.
inline Sound KeyClickAt(Micros at) {
  return ToneAt(at, 2500, 1);
}
inline Sound ErrorBuzzAt(Micros at) {
  return ToneAt(at, 50, 5);
}

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(const VirtualClock& clock) : clock_(clock) {}

  void Tone(int hertz, int ticks) override;
  void Bell() override;

  const std::vector<Sound>& sounds() const { return sounds_; }
  std::vector<Sound> SoundsSince(Micros at) const;

 private:
  const VirtualClock& clock_;
  std::vector<Sound> sounds_;
};

}  // namespace civ::test
