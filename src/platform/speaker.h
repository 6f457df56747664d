#pragma once

namespace civ {

// Clock ticks of the PC timer: 18.2 a second.
inline constexpr double kTicksPerSecond = 18.2;

// Tones do not hold the program up: Tone returns at once and the backend
// ends the sound after its length.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(int hertz, int ticks) = 0;
  // The console bell (character 07 written to the console).
  virtual void Bell() = 0;
};

}  // namespace civ
