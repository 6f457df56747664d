// The receiver's own dial and mode keys: what it tells the bus of its own
// accord reaches the status line without a read, between commands and
// around our own exchanges, and never spoils them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory/directory_session.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// The frame's eleven bytes at the line rate.
constexpr Micros kTransceiveFrame = 11 * kByteTime;

std::string FrequencyItem(const Harness& h) {
  return h.Row(25).substr(0, 33);
}
std::string ModeItem(const Harness& h) {
  return h.Row(25).substr(33, 13);
}
std::string ShowsFrequency(std::string megahertz) {
  std::string item = " VFO FREQ -> " + megahertz + " MHz ";
  item.resize(33, ' ');
  return item;
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += text;
  return all;
}

class TurnTheDial : public CommandSession {};

TEST_F(TurnTheDial, TheStatusLineFollowsTheDialWithoutARead) {
  ASSERT_EQ(FrequencyItem(h), ShowsFrequency("145.525"));
  const Micros at = h.Now() + 300'000;
  h.receiver().TurnDial(145'500'000, at);
  h.AdvanceTo(at + kTransceiveFrame - 1);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.525"));
  h.Advance(1);  // the frame's last byte: drawn at once, not at the next second
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.5"));

  h.receiver().PressModeKey({0x05, 0x02}, h.Now());
  h.Advance(8 * kByteTime);
  EXPECT_EQ(ModeItem(h), " MODE -> FMn ");
  h.AdvanceSeconds(2);
  EXPECT_THAT(h.FramesSince(at), IsEmpty()) << "nothing was asked of the receiver";
}

TEST_F(TurnTheDial, AtAPromptTheLoopShowsItOnceThePromptIsLeft) {
  h.Press("F");
  const Micros at = h.Now();
  h.receiver().TurnDial(145'500'000, at);
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?") << "the prompt stays as typed";
  h.Type("\r");
  h.Advance(0);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.5"));
  EXPECT_THAT(h.FramesSince(at), IsEmpty());
}

// Bytes on a line of the test's choosing, in pieces at their own times.
struct Arrivals {
  const char* name;
  std::vector<std::pair<Micros, std::string>> pieces;
  std::string frequency;  // as shown once all have come
  std::string mode;
};

class TransceiveOnALine : public CommandSession, public testing::WithParamInterface<Arrivals> {};

TEST_P(TransceiveOnALine, CompleteFramesFromTheReceiverCountAndNothingElse) {
  h.ports().AttachScript(1);
  const Micros at = h.Now();
  for (const auto& [after, hex] : GetParam().pieces) h.ports().AddArrival(1, at + after, Hex(hex));
  h.AdvanceSeconds(2);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency(GetParam().frequency));
  EXPECT_EQ(ModeItem(h), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, TransceiveOnALine,
    testing::Values(Arrivals{"SplitAcrossReads",
                             {{0, "FE FE 00 08"}, {50'000, "00 00 00 50"}, {90'000, "45 01 FD"}},
                             "145.5",
                             " MODE -> FM  "},
                    Arrivals{"GarbageBetweenFrames",
                             {{0, "13 7A FE 00 FE FE 00 08 00 00 00 50 45 01 FD 44 81 FD"},
                              {100'000, "FE 9C FE FE 00 08 01 05 02 FD"}},
                             "145.5",
                             " MODE -> FMn "},
                    Arrivals{
                        "ACutShortFrameThenAWholeOne",
                        {{0, "FE FE 00 08 00 00 00"}, {50'000, "FE FE 00 08 00 00 00 20 46 01 FD"}},
                        "146.2",
                        " MODE -> FM  "},
                    Arrivals{"OtherSendersAndAddresseesAndCommands",
                             {{0, "FE FE 00 09 00 00 00 50 45 01 FD"},
                              {100'000, "FE FE E0 08 00 00 00 50 45 01 FD"},
                              {200'000, "FE FE 00 08 05 00 00 50 45 01 FD"},
                              {300'000, "FE FE 00 08 00 00 0A 50 45 01 FD"}},
                             "145.525",
                             " MODE -> FM  "},
                    Arrivals{"AnOverlongFrameDoesNotSpoilTheNext",
                             {{0, "FE FE 00 08 00" + Repeated(" 00", 40)},
                              {100'000, "FD FE FE 00 08 00 00 00 50 45 01 FD"}},
                             "145.5",
                             " MODE -> FM  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTheDial, AFloodCostsTheKeyboardNothing) {
  h.ports().AttachScript(1);
  const std::string flood =
      Repeated("FE FE 00 08 00 00 00 50 45 01 FD 13 ", 2000) + "FE FE 00 08 00 00 00 20 46 01 FD";
  h.ports().AddArrival(1, h.Now() + 100'000, Hex(flood));
  h.Advance(100'000);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("146.2"));
  h.Press("#");
  EXPECT_EQ(h.Row(19).substr(27, 26), " STATUS CHECKING DISABLED ");
}

// Found while listening between commands, a pulled cable neither ends the
// program nor wakes it again and again: the next command meets it.
TEST_F(TurnTheDial, ACablePulledWhileListeningIsMetByTheNextCommand) {
  h.ports().VanishAt(1, h.Now() + 500'000);
  h.AdvanceSeconds(3);
  ASSERT_TRUE(h.running());
  h.Press("V");
  EXPECT_EQ(h.RowText(19), "Device not ready. Fix and press ENTER");
}

TEST_F(TurnTheDial, ADialTurnedDuringVIsShownAfterTheAnswerAndTheReadIsUntouched) {
  const Micros at = h.Now();
  h.Press("V");
  // As the answer to the frequency read starts out: the frame follows it.
  h.receiver().TurnDial(145'500'000, at + 7 * kByteTime + kAnswerLatency);
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(at), ElementsAreArray(StatusRequestAt(at)));
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.5"));
  EXPECT_EQ(ModeItem(h), " MODE -> FM  ");
}

// Echo, frame and answer take longer than the 0.2 s a read gathers: what
// came of the answer would decode to a wrong frequency, so the frame stands.
TEST_F(TurnTheDial, AFrameThatPushesTheAnswerPastTheGatheringStandsForIt) {
  const Micros at = h.Now();
  h.receiver().TurnDial(145'500'000, at);
  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(at), ElementsAreArray(StatusRequestAt(at)));
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.5"));
  EXPECT_EQ(ModeItem(h), " MODE -> FM  ");
}

// A line that answers V as scripted, a frame volunteered before or after
// the frequency answer inside the same gathering.
struct DuringARead {
  const char* name;
  std::string gathered;
  std::string frequency;
};

class TransceiveDuringARead : public CommandSession,
                              public testing::WithParamInterface<DuringARead> {};

TEST_P(TransceiveDuringARead, TheNewerOfAnswerAndFrameIsShown) {
  h.ports().AttachScript(1);
  const Micros at = h.Now();
  h.ports().AddArrival(1, at + 50'000, Hex(GetParam().gathered));
  h.ports().AddArrival(1, at + kGatherTime + 100'000, Hex("FE FE 02 08 04 05 02 FD"));
  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(at),
              ElementsAreArray({Frame(at, "FE FE 08 02 03 FD"),
                                Frame(at + 50'000 + kGatherTime, "FE FE 08 02 04 FD")}));
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency(GetParam().frequency));
  EXPECT_EQ(ModeItem(h), " MODE -> FMn ");
}

INSTANTIATE_TEST_SUITE_P(Order, TransceiveDuringARead,
                         testing::Values(DuringARead{"FrameBeforeTheAnswer",
                                                     "FE FE 00 08 00 00 00 50 45 01 FD "
                                                     "FE FE 02 08 03 00 00 20 46 01 FD",
                                                     "146.2"},
                                         DuringARead{"FrameAfterTheAnswer",
                                                     "FE FE 02 08 03 00 00 20 46 01 FD "
                                                     "FE FE 00 08 00 00 00 50 45 01 FD",
                                                     "145.5"},
                                         DuringARead{"NoAnswerAtAll",
                                                     "FE FE 00 08 00 00 00 50 45 01 FD", "145.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTheDial, WithStatusCheckingDisabledThePanelKeepsWhatWasTyped) {
  h.Press("#");
  h.Type("F146.52\r");
  h.AdvanceSeconds(1);
  ASSERT_EQ(FrequencyItem(h), ShowsFrequency("146.52"));
  const Micros at = h.Now();
  h.receiver().TurnDial(145'500'000, at);
  h.receiver().PressModeKey({0x02}, at);
  h.AdvanceSeconds(1);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("146.52"));
  EXPECT_EQ(h.RowText(25).find("MODE"), std::string::npos);
  // Enabled again, the panel shows the receiver as read.
  h.Press("&");
  h.AdvanceSeconds(1);
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.5"));
  EXPECT_EQ(ModeItem(h), " MODE -> AM  ");
}

class TurnTheDialInTheDirectory : public DirectorySession {};

TEST_F(TurnTheDialInTheDirectory, AFrameDuringABlockLoadGivesWayToTheFinalRead) {
  StartWith(kThreeSlots);
  OpenDirectory();
  h.Type("b\r1\r3\r1\r");
  const Micros start = h.Now();
  // Amid the second entry's frames.
  h.receiver().TurnDial(145'500'000, start + 700'000);
  h.AdvanceSeconds(3);
  const std::vector<PortWrite> load = h.FramesSince(start);
  ASSERT_FALSE(load.empty());
  for (const PortWrite& frame : load)
    EXPECT_NE(frame.bytes.at(4), 0x03) << "the load asked for the frequency";
  h.Type("q\r");
  h.AdvanceSeconds(1);
  // Channel 1 is selected at the load's end; the read after the directory
  // reports it, not the dial turned before.
  EXPECT_EQ(FrequencyItem(h), ShowsFrequency("145.8"));
  EXPECT_EQ(ModeItem(h), " MODE -> FMn ");
}

}  // namespace
}  // namespace civ::test
