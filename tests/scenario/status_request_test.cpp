// Reading the receiver back: V, the notice while it asks, what each kind of
// line gives, and the switch that turns the reading off and on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Row 25 as a whole, trailing blanks and all.
std::string StatusRow(const Harness& h) {
  return h.Row(25);
}

class StatusRequest : public CommandSession {};

TEST_F(StatusRequest, NoticeShowsWhileAskingAndGoesWithTheAnswer) {
  h.receiver().SetHertz(146'000'000);
  h.receiver().SetMode({0x05, 0x00});
  const Micros at = h.Now();
  h.Press("V");
  EXPECT_EQ(h.Row(25).substr(27, 23), "** REQUESTING STATUS **");
  h.Advance(kAnsweredStatus - 1);
  EXPECT_EQ(h.Row(25).substr(27, 23), "** REQUESTING STATUS **");
  h.Advance(1);
  EXPECT_EQ(StatusRow(h).substr(0, 21), " VFO FREQ -> 146 MHz ");
  EXPECT_EQ(StatusRow(h).substr(33, 13), " MODE -> SSB ");
  EXPECT_THAT(h.FramesSince(at), ElementsAre(Frame(at, "FE FE 08 02 03 FD"),
                                             Frame(at + kAnsweredRead, "FE FE 08 02 04 FD")));
}

TEST_F(StatusRequest, NothingConnectedKeepsBothTextsAndTakesTwoTenths) {
  const std::string before = StatusRow(h);
  h.ports().AttachNothing(1);
  const Micros at = h.Now();
  h.Press("V");
  h.Advance(kSilentStatus - 1);
  EXPECT_EQ(h.Row(25).substr(27, 23), "** REQUESTING STATUS **");
  h.Advance(1);
  EXPECT_EQ(StatusRow(h), before);
  EXPECT_THAT(h.FramesSince(at), ElementsAre(Frame(at, "FE FE 08 02 03 FD"),
                                             Frame(at + kFirstByteWait, "FE FE 08 02 04 FD")));
}

// The line arranged before start-up, so its status read meets it.
TEST(StatusRequestAtStartUp, EchoOnlyFromAReceiverThatIsOffGivesNone) {
  Harness h;
  h.receiver().SetCondition(sim::ReceiverModel::Condition::PoweredOff);
  StartAtCommandLoop(h);
  EXPECT_EQ(StatusRow(h).substr(0, 18), " VFO FREQ -> NONE ");
  EXPECT_EQ(StatusRow(h).substr(33, 15), " MODE ->  NONE ");
}

TEST(StatusRequestAtStartUp, GarbageOnTheLineGivesNone) {
  Harness h;
  h.receiver().SetCondition(sim::ReceiverModel::Condition::Garbage);
  StartAtCommandLoop(h);
  EXPECT_EQ(StatusRow(h).substr(0, 18), " VFO FREQ -> NONE ");
}

TEST(StatusRequestAtStartUp, BytesThatCameEarlierAreDiscardedByTheReopen) {
  Harness h;
  h.ports().AttachScript(1);
  StartAtCommandLoop(h);  // a script that never answers: nothing known
  EXPECT_EQ(h.RowText(25), "");
  h.ports().AddArrival(1, h.Now() + 500'000, Hex("FE FE 02 08 03 00 00 00 44 01 FD"));
  h.AdvanceSeconds(1);
  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(25), "") << "a stale answer reached the decoder";
}

class StatusSwitch : public CommandSession {};

TEST_F(StatusSwitch, DisabledShowsTheNoticeAndAsksNothing) {
  Micros at = h.Now();
  h.Press("#");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.Row(19).substr(27, 26), " STATUS CHECKING DISABLED ");
  for (int column = 28; column <= 53; ++column) EXPECT_EQ(h.Attribute(19, column), 0x70);
  EXPECT_EQ(h.Attribute(19, 27), 0x07);
  EXPECT_EQ(h.RowText(25), "") << "frequency and mode are blanked";

  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(at), IsEmpty());

  // F sends its frame alone and shows what it sent.
  h.Type("F146.52\r");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(at),
              ElementsAre(Frame(at + 2'000'000, "FE FE 08 02 05 00 00 52 46 01 FD")));
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");

  // "&" asks at once; the notice goes with the next clearing.
  at = h.Now();
  h.Press("&");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(at).size(), 2u);
  EXPECT_EQ(h.Row(19).substr(27, 26), std::string(26, ' '));
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
  EXPECT_EQ(h.Row(25).substr(33, 13), " MODE -> FM  ");
}

TEST_F(StatusSwitch, EnableWhileEnabledIsOneStatusRequest) {
  const Micros at = h.Now();
  h.Press("&");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(at).size(), 2u);
}

}  // namespace
}  // namespace civ::test
