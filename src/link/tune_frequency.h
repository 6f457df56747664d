#pragma once

#include <string_view>

namespace civ {

struct Session;

// The receiver's tuning range as the prompts accept it, compared as 32-bit
// reals so that 999.999 itself is in and 999.9991 is out.
inline constexpr float kLowestMegahertz = 25.0f;
inline constexpr float kHighestMegahertz = 999.999f;
inline bool InTuningRange(float megahertz) {
  return megahertz >= kLowestMegahertz && megahertz <= kHighestMegahertz;
}

// Sends the frequency (command 05) and, unless a multi-frame command holds it
// back, asks for the receiver's status. Does not touch frequencyText. A text
// FrequencyToBcd refuses sends nothing and sounds the error buzz; callers
// that prompt refuse such text before they get here.
void TuneFrequency(Session& session, std::string_view megahertzText);

}  // namespace civ
