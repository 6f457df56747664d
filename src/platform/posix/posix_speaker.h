#pragma once

#include <cstdint>
#include <functional>

#include "platform/speaker.h"

namespace civ::posix {

// The KDMKTONE argument for a tone: its length in milliseconds in the high
// half, the timer divisor of its pitch in the low half; 0 is silence.
std::uint32_t ConsoleToneArgument(int hertz, int ticks);

// Tones on the console speaker where the terminal is a Linux virtual console
// that lets us sound it; elsewhere the terminal bell stands in for tones of
// two ticks or more. A one-tick key click makes no sound there: a bell for
// every key press would be unbearable.
class PosixSpeaker : public Speaker {
 public:
  // `consoleFd`: the terminal, checked for being a virtual console.
  // `ringBell`: rings the terminal bell.
  PosixSpeaker(int consoleFd, std::function<void()> ringBell);
  ~PosixSpeaker() override;

  void Tone(int hertz, int ticks) override;
  void Bell() override;

  bool consoleTones() const { return consoleFd_ >= 0; }

 private:
  int consoleFd_ = -1;
  std::function<void()> ringBell_;
};

}  // namespace civ::posix
