// The receiver's front panel: the dial and the mode keys change the VFO and,
// with transceive on, are told to every controller on the line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "sim/receiver_line.h"
#include "sim/receiver_model.h"
#include "support/hex.h"
#include "support/line_timing.h"

namespace civ::sim {
namespace {

using namespace line;
using test::kAnswerLatency;
using test::kByteTime;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const Bytes kDialed145_5 = test::Hex("FE FE 00 08 00 00 00 50 45 01 FD");
const Bytes kAnswer145_525 = test::Hex("FE FE 02 08 03 00 50 52 45 01 FD");
const Bytes kAnswer145_5 = test::Hex("FE FE 02 08 03 00 00 50 45 01 FD");
constexpr Micros kSecond = 1'000'000;

TEST(ReceiverPanel, TheDialIsToldToEveryControllerAtTheLineRate) {
  ReceiverModel model;
  model.TurnDial(145'500'000, kSecond);
  EXPECT_EQ(model.NextArrival(), kSecond + kByteTime);
  EXPECT_THAT(Drain(model), ElementsAreArray(Paced(kDialed145_5, kSecond)));
  EXPECT_EQ(model.hertz(), 145'500'000u);
  ASSERT_EQ(model.frameLog().size(), 1u);
  EXPECT_EQ(model.frameLog()[0].at, kSecond + 11 * kByteTime);
  EXPECT_EQ(model.frameLog()[0].bytes, kDialed145_5);
  EXPECT_TRUE(model.frameLog()[0].sent);
}

TEST(ReceiverPanel, AModeKeySendsTheModeBytes) {
  ReceiverModel model;
  model.PressModeKey({0x05, 0x02}, 0);
  EXPECT_THAT(Drain(model), ElementsAreArray(Paced(test::Hex("FE FE 00 08 01 05 02 FD"), 0)));
  EXPECT_EQ(model.mode(), (Bytes{0x05, 0x02}));
  EXPECT_THROW(model.PressModeKey({}, 0), std::invalid_argument);
  EXPECT_THROW(model.PressModeKey({0x05, 0x02, 0x01}, 0), std::invalid_argument);
}

TEST(ReceiverPanel, AChangeToComeIsNotSeenByAnEarlierRead) {
  ReceiverModel model(NoEcho());
  model.TurnDial(145'500'000, kSecond);
  model.FromController(ToReceiver(0x03), 0);
  EXPECT_EQ(model.hertz(), 145'525'000u);
  const Micros readEnd = 6 * kByteTime;
  model.FromController(ToReceiver(0x03), 2 * kSecond);
  EXPECT_EQ(model.hertz(), 145'500'000u);
  EXPECT_THAT(
      Drain(model),
      ElementsAreArray(Joined(
          Joined(Paced(kAnswer145_525, readEnd + kAnswerLatency), Paced(kDialed145_5, kSecond)),
          Paced(kAnswer145_5, 2 * kSecond + readEnd + kAnswerLatency))));
}

TEST(ReceiverPanel, AChangeInThePastHasHappened) {
  ReceiverModel model;
  EXPECT_THAT(model.TakeArrived(2 * kSecond), IsEmpty());
  model.TurnDial(145'500'000, kSecond);
  EXPECT_EQ(model.hertz(), 145'500'000u);
  // Told from now: the line cannot carry it back in time.
  EXPECT_EQ(BytesOf(Drain(model)), kDialed145_5);
}

// Never inside another frame: a dial turned while an answer is being sent
// waits for its end, and an answer due while the frame is sent waits too.
TEST(ReceiverPanel, FramesNeverInterleave) {
  {
    ReceiverModel model(NoEcho());
    model.FromController(ToReceiver(0x03), 0);
    const Micros answerStart = 6 * kByteTime + kAnswerLatency;
    model.TurnDial(145'500'000, answerStart + 3 * kByteTime);
    EXPECT_THAT(Drain(model),
                ElementsAreArray(Joined(Paced(kAnswer145_525, answerStart),
                                        Paced(kDialed145_5, answerStart + 11 * kByteTime))));
  }
  {
    ReceiverModel model(NoEcho());
    model.TurnDial(145'500'000, 6 * kByteTime);
    model.FromController(ToReceiver(0x03), 0);
    // The read ended as the dial turned: it answers the new frequency, after
    // the frame.
    EXPECT_THAT(Drain(model), ElementsAreArray(Joined(Paced(kDialed145_5, 6 * kByteTime),
                                                      Paced(kAnswer145_5, 17 * kByteTime))));
  }
}

TEST(ReceiverPanel, TurnsInARowFollowBackToBack) {
  ReceiverModel model;
  model.TurnDial(145'500'000, 0);
  model.PressModeKey({0x02}, kByteTime);
  const Bytes am = test::Hex("FE FE 00 08 01 02 FD");
  EXPECT_THAT(Drain(model),
              ElementsAreArray(Joined(Paced(kDialed145_5, 0), Paced(am, 11 * kByteTime))));
  ASSERT_EQ(model.frameLog().size(), 2u);
  EXPECT_EQ(model.frameLog()[1].bytes, am);
}

TEST(ReceiverPanel, TransceiveOffChangesTheVfoSilently) {
  ReceiverModel::Options options;
  options.transceive = false;
  ReceiverModel model(options);
  model.TurnDial(145'500'000, kSecond);
  EXPECT_EQ(model.NextArrival(), std::nullopt);
  EXPECT_THAT(model.TakeArrived(2 * kSecond), IsEmpty());
  EXPECT_EQ(model.hertz(), 145'500'000u);
  EXPECT_THAT(model.frameLog(), IsEmpty());
}

// What civsim's dump shows right after a panel line, with nothing on the
// line to move the model's time on.
TEST(ReceiverPanel, AdvancingTimeMakesAChangeThatNoFrameTells) {
  ReceiverModel::Options options;
  options.transceive = false;
  ReceiverModel model(options);
  const std::uint64_t before = model.hertz();
  model.TurnDial(145'500'000, kSecond);
  EXPECT_EQ(model.hertz(), before);
  model.AdvanceTo(kSecond);
  EXPECT_EQ(model.hertz(), 145'500'000u);
}

TEST(ReceiverPanel, EachConditionHasItsPanel) {
  using Condition = ReceiverModel::Condition;
  const struct {
    Condition condition;
    std::uint64_t hertz;  // after the turn
    std::size_t bytesSent;
    bool logged;
  } cases[] = {
      {Condition::PoweredOff, 145'525'000, 0, false},
      {Condition::NoInterface, 145'500'000, 0, false},
      {Condition::Garbage, 145'500'000, 11, false},
  };
  for (const auto& c : cases) {
    ReceiverModel model(NoEcho());
    model.SetCondition(c.condition);
    model.TurnDial(145'500'000, 0);
    const Bytes sent = BytesOf(Drain(model));
    EXPECT_EQ(model.hertz(), c.hertz) << int(c.condition);
    EXPECT_EQ(sent.size(), c.bytesSent) << int(c.condition);
    EXPECT_NE(sent, kDialed145_5) << int(c.condition);
    EXPECT_EQ(model.frameLog().empty(), !c.logged) << int(c.condition);
  }
}

}  // namespace
}  // namespace civ::sim
