/*
 * Records each tone and bell with the virtual time at which it was requested. Both calls return at
 * once and leave the clock where it is, whatever the ticks.
 */
#include "support/recording_speaker.h"

#include "support/virtual_clock.h"

namespace civ::test {

// GoogleTest finds this by its name and shows sounds in words when a comparison fails.
void PrintTo(const Sound& sound, std::ostream* out) {
  if (sound.bell) {
    *out << "{at " << sound.at << ": bell}";
  } else {
    *out << "{at " << sound.at << ": " << sound.hertz << " Hz for " << sound.ticks << " ticks}";
  }
}

void RecordingSpeaker::Tone(int hertz, int ticks) {
  sounds_.push_back(ToneAt(clock_.virtualNow(), hertz, ticks));
}

void RecordingSpeaker::Bell() {
  sounds_.push_back(BellAt(clock_.virtualNow()));
}

std::vector<Sound> RecordingSpeaker::SoundsSince(Micros at) const {
  std::vector<Sound> since;
  for (const auto& sound : sounds_)
    if (sound.at >= at) since.push_back(sound);
  return since;
}

}  // namespace civ::test
