#include "link/receiver_profile.h"

#include <gtest/gtest.h>

#include "link/civ_frame.h"
#include "link/civ_frame_reader.h"
#include "link/memory_channel.h"

namespace civ {
namespace {

struct TunableCase {
  const char* text;
  bool tunable;
};

// The one check the editor, the program run and the CSV import share: in
// range as a 32-bit real, and a whole number of hertz.
TEST(ReceiverProfileTest, TunableTakesTheRangeEndsAndRefusesWhatTheLineCannotCarry) {
  const ReceiverProfile& profile = R7000Profile();
  for (const TunableCase& c :
       {TunableCase{"25", true}, TunableCase{"24.999999", false}, TunableCase{"999.999", true},
        TunableCase{"999.9991", false}, TunableCase{" 146.52", true},
        TunableCase{"145.1234567", false}, TunableCase{"", false}, TunableCase{"FM", false}})
    EXPECT_EQ(profile.Tunable(c.text), c.tunable) << c.text;
  EXPECT_EQ(profile.RangeText(), "25 to 999.999 MHz");
}

TEST(ReceiverProfileTest, FramesAndAnswerHeadersCarryItsAddresses) {
  ReceiverProfile other = R7000Profile();
  other.receiverAddress = 0x44;
  other.controllerAddress = 0xE0;
  EXPECT_EQ(BuildFrame(other, 0x03, {}),
            (std::vector<std::uint8_t>{0xFE, 0xFE, 0x44, 0xE0, 0x03, 0xFD}));
  EXPECT_EQ(ReplyHeader(other, 0x04), (std::array<std::uint8_t, 5>{0xFE, 0xFE, 0xE0, 0x44, 0x04}));
  EXPECT_EQ(BuildFrame(R7000Profile(), 0x03, {}),
            (std::vector<std::uint8_t>{0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD}));
}

// Another receiver's channels and the width of its frequency frames come
// from its profile alone.
TEST(ReceiverProfileTest, ChannelsAndFrequencyWidthAreItsOwn) {
  ReceiverProfile other = R7000Profile();
  other.lastChannel = 50;
  other.frequencyBytes = 4;
  EXPECT_EQ(ChannelNumber(other, 50), 50);
  EXPECT_EQ(ChannelNumber(other, 51), std::nullopt);
  EXPECT_EQ(NextChannel(other, 50), 1);
  EXPECT_EQ(PreviousChannel(other, 0), 50);
  EXPECT_THROW(ChannelByte(other, 51), std::out_of_range);
  const CivFrame fourBytes{0x00, 0x08, 0x00, {0x00, 0x00, 0x50, 0x45}};
  EXPECT_EQ(DecodeTransceiveFrame(fourBytes, other)->hertz, 45'500'000u);
  EXPECT_FALSE(DecodeTransceiveFrame(fourBytes, R7000Profile()));
}

}  // namespace
}  // namespace civ
