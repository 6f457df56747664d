#include "platform/posix/posix_speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cmath>

namespace civ::posix {
namespace {

// The PC timer's input clock, which the console's tone generator divides.
constexpr long kTimerHertz = 1193180;

}  // namespace

std::uint32_t ConsoleToneArgument(int hertz, int ticks) {
  if (hertz <= 0 || ticks <= 0) return 0;
  const long milliseconds = std::clamp(std::lround(ticks * 1000.0 / kTicksPerSecond), 1L, 0xFFFFL);
  const long divisor = std::clamp(kTimerHertz / hertz, 1L, 0xFFFFL);
  return static_cast<std::uint32_t>((milliseconds << 16) | divisor);
}

PosixSpeaker::PosixSpeaker(int consoleFd, std::function<void()> ringBell)
    : ringBell_(std::move(ringBell)) {
  char keyboardType = 0;
  // A silent tone asks whether we may sound the console at all.
  if (consoleFd >= 0 && ::ioctl(consoleFd, KDGKBTYPE, &keyboardType) == 0 &&
      ::ioctl(consoleFd, KDMKTONE, 0) == 0) {
    consoleFd_ = consoleFd;
  }
}

PosixSpeaker::~PosixSpeaker() {
  // A tone still sounding would outlast the program.
  if (consoleFd_ >= 0) ::ioctl(consoleFd_, KDMKTONE, 0);
}

void PosixSpeaker::Tone(int hertz, int ticks) {
  if (consoleFd_ >= 0) {
    // The kernel ends the tone after its length; this returns at once.
    ::ioctl(consoleFd_, KDMKTONE, ConsoleToneArgument(hertz, ticks));
    return;
  }
  if (hertz > 0 && ticks >= 2 && ringBell_) ringBell_();
}

void PosixSpeaker::Bell() {
  if (ringBell_) ringBell_();
}

}  // namespace civ::posix
