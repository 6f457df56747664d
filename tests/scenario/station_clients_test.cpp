// What the station's own programs meet on the server: a blank channel, the
// mode names they send, and places held by clients that send nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_session.h"

namespace civ::test {
namespace {

constexpr int kPort = 4532;

class StationClients : public CommandSession {
 protected:
  void SetUp() override {
    h.ListenOn(kPort);
    CommandSession::SetUp();
  }
  FakeClient& Connect(Micros at) { return h.network().Connect(kPort, at); }
  // The data bytes of each mode frame that went out since `at`.
  std::vector<std::string> ModeFramesSince(Micros at) const {
    std::vector<std::string> modes;
    for (const PortWrite& write : h.FramesSince(at))
      if (write.bytes.size() > 5 && write.bytes[4] == 0x06)
        modes.push_back(ToHex(std::span(write.bytes).subspan(5, write.bytes.size() - 6)));
    return modes;
  }
};

TEST_F(StationClients, BlankChannelAnswersTheLastReportedValuesWhileThePanelSaysNone) {
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "E 5\n").SendAt(t + 2'000'000, "f m +f\n");
  h.AdvanceSeconds(3);
  EXPECT_EQ(client.ReceivedText(),
            "RPRT 0\n145525000\nFM\n12000\nget_freq:\nFrequency: 145525000\nRPRT 0\n");
  EXPECT_EQ(StatusLine(),
            " VFO FREQ -> NONE                 MODE ->  NONE          SELECTED MEMORY -> 5");
  // The dial turned on the receiver is followed again.
  h.receiver().TurnDial(146'000'000, h.Now());
  client.SendAt(h.Now() + 500'000, "f\n");
  h.AdvanceSeconds(1);
  EXPECT_THAT(client.ReceivedText(), testing::EndsWith("RPRT 0\n146000000\n"));
}

TEST_F(StationClients, SidebandNamesTuneSsbAndNarrowFmReadsBackAsItself) {
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t)
                           .SendAt(t, "M CW -1\n")
                           .SendAt(t + 1'000'000, "M PKTUSB 0\nm\n")
                           .SendAt(t + 2'000'000, "M LSB 0\n")
                           .SendAt(t + 3'000'000, "M FM 6000\n")
                           .SendAt(t + 4'000'000, "m\n");
  h.AdvanceSeconds(5);
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\nRPRT 0\nUSB\n2800\nRPRT -1\nRPRT 0\nFM\n6000\n");
  EXPECT_THAT(ModeFramesSince(t), testing::ElementsAre("05 00", "05 00", "05 02"));
  EXPECT_EQ(ToHex(h.receiver().mode()), "05 02");
  EXPECT_THAT(StatusLine(), testing::HasSubstr("MODE -> FMn"));
}

// Sixteen places held: one client sent half a line and nothing since.
TEST_F(StationClients, NewcomerTakesThePlaceOfTheClientSilentForThirtySeconds) {
  const Micros t = h.Now() + 100'000;
  std::vector<FakeClient*> held;
  held.push_back(&Connect(t).SendAt(t, "f"));
  held.push_back(&Connect(t).SendAt(t + 5'000'000, "v\n"));
  for (int i = 2; i < 16; ++i) held.push_back(&Connect(t).SendAt(t + 20'000'000, "v\n"));
  // Under 30 s of silence, the newcomer is refused as ever.
  FakeClient& early = Connect(t + 29'000'000);
  FakeClient& late = Connect(t + 36'000'000).SendAt(t + 36'000'000, "v\n");
  FakeClient& later = Connect(t + 37'000'000).SendAt(t + 37'000'000, "v\n");
  h.AdvanceSeconds(38);
  EXPECT_EQ(early.ReceivedText(), "civctl: too many clients (at most 16)\n");
  EXPECT_EQ(early.closedByProgramAt(), t + 29'000'000);
  // The longest silent goes first, then the next past 30 s.
  EXPECT_EQ(held[0]->closedByProgramAt(), t + 36'000'000);
  EXPECT_EQ(held[1]->closedByProgramAt(), t + 37'000'000);
  for (int i = 2; i < 16; ++i) EXPECT_FALSE(held[i]->closedByProgramAt().has_value()) << i;
  EXPECT_EQ(late.ReceivedText(), "Main\n");
  EXPECT_EQ(later.ReceivedText(), "Main\n");
}

}  // namespace
}  // namespace civ::test
