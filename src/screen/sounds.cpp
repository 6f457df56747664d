#include "screen/sounds.h"

namespace civ {

void KeyClick(Platform& platform, const Settings& settings) {
  if (settings.KeyClicksOn()) platform.speaker.Tone(2500, 1);
}

void ErrorBuzz(Platform& platform) {
  platform.speaker.Tone(50, 5);
}

}  // namespace civ
