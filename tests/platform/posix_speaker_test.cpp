/*
 * Checks how a tone in hertz and clock ticks becomes one packed number, and how the speaker falls
 * back to a bell callback when it has no console.
 */
#include <gtest/gtest.h>

#include "platform/posix/posix_speaker.h"

namespace civ::posix {
namespace {

// The divisor is the PC timer's clock of about 1.193 MHz over the pitch, fraction dropped: 2500 Hz
// gives 477. A tick is about 54.9 ms, and the length is rounded: 18 ticks give 989.
TEST(PosixSpeaker, ConsoleToneCarriesLengthInMillisecondsAndPitchAsTimerDivisor) {
  struct Case {
    int hertz, ticks;
    std::uint32_t milliseconds, divisor;
  };
  const Case cases[] = {
      {2500, 1, 55, 477},     // the key click
      {50, 5, 275, 23863},    // the error buzz
      {800, 18, 989, 1491},   // about a second
      {10, 1, 55, 0xFFFF},    // below the lowest pitch the timer can make
      {2'000'000, 1, 55, 1},  // above the highest
  };
  for (const auto& c : cases) {
    const std::uint32_t argument = ConsoleToneArgument(c.hertz, c.ticks);
    EXPECT_EQ(argument >> 16, c.milliseconds) << c.hertz << " Hz " << c.ticks << " ticks";
    EXPECT_EQ(argument & 0xFFFF, c.divisor) << c.hertz << " Hz " << c.ticks << " ticks";
  }
  EXPECT_EQ(ConsoleToneArgument(0, 5), 0u);
  EXPECT_EQ(ConsoleToneArgument(440, 0), 0u);
}

TEST(PosixSpeaker, WithoutAConsoleOnlyLongerTonesAndTheBellRing) {
  int bells = 0;
  PosixSpeaker speaker(-1, [&] { ++bells; });
  EXPECT_FALSE(speaker.consoleTones());
  speaker.Tone(2500, 1);
  EXPECT_EQ(bells, 0);
  speaker.Tone(50, 5);
  EXPECT_EQ(bells, 1);
  // Two ticks already ring, so the silent case above is the single tick.
  speaker.Tone(50, 2);
  EXPECT_EQ(bells, 2);
  speaker.Bell();
  EXPECT_EQ(bells, 3);
}

}  // namespace
}  // namespace civ::posix
