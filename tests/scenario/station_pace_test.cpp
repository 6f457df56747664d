// A client's sets share the one line with the operator at one pace wherever
// the operator is: each answered once its frame has left the port, read
// back, and the next one after that; reads answered at once; a set that
// never went out changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "scenario/station_hub.h"

namespace civ::test {
namespace {

using testing::ElementsAre;

constexpr const char* kTune14652 = "FE FE 08 02 05 00 00 52 46 01 FD";
constexpr const char* kModeAm = "FE FE 08 02 06 02 FD";
constexpr const char* kSelect5 = "FE FE 08 02 08 05 FD";

// A client's set on an idle line against the model receiver: its frame at
// `at`, the status read once the frame has left the line. `next` becomes
// the time the next set goes: the read's end, which is past the receiver's
// pause after the frame.
Frames PacedSet(Micros at, std::string_view hex, Micros& next) {
  Frames frames{Frame(at, hex)};
  Append(frames, StatusRequestAfter(frames.front()));
  const Micros drained = at + static_cast<Micros>(frames.front().bytes.size()) * kByteTime;
  next = std::max(drained + kFrameSpacingTime, drained + kAnsweredStatus);
  return frames;
}

Micros Drained(const PortWrite& frame) {
  return frame.at + static_cast<Micros>(frame.bytes.size()) * kByteTime;
}

TEST_F(StationHub, ClientWithA200msTimeoutOpensSetsAndReadsWithOneFrameAndNoTimeout) {
  // Hamlib's open: it reads the frequency, over a second old here, then
  // sets at once and reads again.
  const Micros t = start + 1'500'000;
  FakeClient& client = Connect(t)
                           .SendAt(t, "\\chk_vfo\n\\dump_state\nf\n")
                           .SendAt(t + 30'000, "F 146520000.000000\n")
                           .SendAt(t + 31'000, "f\n");
  h.AdvanceSeconds(3);
  const std::vector<SocketWrite>& answers = client.received();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].at, t);
  EXPECT_TRUE(answers[0].text.ends_with("done\n145525000\n"));
  // The set did not wait behind a read its own open started.
  EXPECT_EQ(answers[1], (SocketWrite{t + 30'000 + 11 * kByteTime, "RPRT 0\n"}));
  EXPECT_EQ(answers[2], (SocketWrite{t + 30'000 + 11 * kByteTime, "146520000\n"}));
  Micros next = 0;
  EXPECT_EQ(h.FramesSince(start), PacedSet(t + 30'000, kTune14652, next));
}

TEST_F(StationHub, OperatorsKeyDuringAClientsReadBackTakesTheLineAtOnce) {
  const Micros t = start + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\n");
  const Micros pressed = t + 150'000;  // the read-back's first read is gathering
  h.PressAt(pressed, Key{"V"});
  h.AdvanceSeconds(2);
  Frames expected{Frame(t, kTune14652), Frame(t + 11 * kByteTime, "FE FE 08 02 03 FD")};
  Append(expected, StatusRequestAt(pressed));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_THAT(client.received(), ElementsAre(SocketWrite{t + 11 * kByteTime, "RPRT 0\n"}));
  EXPECT_EQ(h.RowText(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
}

TEST_F(StationHub, SetsWithStatusCheckingOffArePacedByTheReceiversPauseAlone) {
  h.Press("#");
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\nM AM 0\nm\n");
  h.AdvanceSeconds(2);
  const Micros second = t + 11 * kByteTime + kFrameSpacingTime;
  EXPECT_EQ(h.FramesSince(t), (Frames{Frame(t, kTune14652), Frame(second, kModeAm)}));
  EXPECT_THAT(client.received(),
              ElementsAre(SocketWrite{t + 11 * kByteTime, "RPRT 0\n"},
                          SocketWrite{second + 7 * kByteTime, "RPRT 0\nAM\n15000\n"}));
}

TEST_F(StationHub, SetsOnASilentLineReadBackWithTheFirstByteWaitsAlone) {
  h.receiver().SetCondition(sim::ReceiverModel::Condition::NoInterface);
  const Micros t = start + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\nM AM 0\n");
  h.AdvanceSeconds(2);
  const Micros drained = t + 11 * kByteTime;
  // Nothing came back: each read gives up after its 0.1 s, which ends the
  // read-back with the receiver's pause after the frame.
  const Micros second = drained + kSilentStatus;
  EXPECT_EQ(h.FramesSince(t),
            (Frames{Frame(t, kTune14652), Frame(drained, "FE FE 08 02 03 FD"),
                    Frame(drained + kFirstByteWait, "FE FE 08 02 04 FD"), Frame(second, kModeAm),
                    Frame(second + 7 * kByteTime, "FE FE 08 02 03 FD"),
                    Frame(second + 7 * kByteTime + kFirstByteWait, "FE FE 08 02 04 FD")}));
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\nRPRT 0\n");
  // What was sent stands: nothing read back says otherwise.
  EXPECT_EQ(h.RowText(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
}

struct Question {
  const char* name;
  const char* keys;  // from the command loop
};

class SetsAtAQuestion : public StationHub, public testing::WithParamInterface<Question> {};

TEST_P(SetsAtAQuestion, AreEachAnsweredOnTheLineReadBackAndPacedAndDrawNothing) {
  h.Type(GetParam().keys);
  h.AdvanceSeconds(0.5);
  std::vector<std::string> rows;
  for (int row = 20; row <= 25; ++row) rows.push_back(h.Row(row));
  const CursorPosition cursor = h.Cursor();
  const Micros t = h.Now();
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\nf\nM AM 0\nm\nE 5\ne\n");
  h.AdvanceSeconds(3);

  Micros second = 0;
  Micros third = 0;
  Micros end = 0;
  Frames expected = PacedSet(t, kTune14652, second);
  Append(expected, PacedSet(second, kModeAm, third));
  Append(expected, PacedSet(third, kSelect5, end));
  EXPECT_EQ(h.FramesSince(t), expected);
  const std::vector<SocketWrite>& answers = client.received();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], (SocketWrite{Drained(expected[0]), "RPRT 0\n146520000\n"}));
  EXPECT_EQ(answers[1].at, Drained(expected[3]));
  EXPECT_TRUE(answers[1].text.starts_with("RPRT 0\nAM\n")) << answers[1].text;
  EXPECT_EQ(answers[2], (SocketWrite{Drained(expected[6]), "RPRT 0\n5\n"}));
  // A question stands as it was, the operator's cursor in it; between
  // commands the status line follows.
  if (std::string_view(GetParam().keys).empty()) {
    EXPECT_EQ(h.RowText(25).substr(0, 17), " VFO FREQ -> NONE");
    return;
  }
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(h.Row(row), rows[row - 20]) << row;
  EXPECT_EQ(h.Cursor(), cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, SetsAtAQuestion,
    testing::Values(Question{"BetweenCommands", ""}, Question{"FrequencyPrompt", "F"},
                    Question{"ClearChoice", "C"}, Question{"ClearConfirmation", "CA"},
                    Question{"ClearChannelPrompt", "CS"}, Question{"DirectoryMenu", "T"},
                    Question{"ProgramChannelPrompt", "L"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationHub, SetFloodAtTheClearQuestionLeavesTheKeysServedAndOneSetOnTheLine) {
  h.Type("C");
  const Micros t = h.Now();
  std::string flood;
  for (int i = 0; i < 200; ++i) flood += "F " + std::to_string(146'000'000 + i * 1000) + "\n";
  FakeClient& client = Connect(t).SendAt(t, flood);
  // What the port holds ahead of the line at each write, as the fake port
  // counts it.
  Micros drainedAt = 0;
  Micros mostAhead = 0;
  h.ports().OnWrite([&](const PortWrite& write) {
    mostAhead = std::max(mostAhead, drainedAt - write.at);
    drainedAt = std::max(drainedAt, write.at) + static_cast<Micros>(write.bytes.size()) * kByteTime;
  });
  const Micros pressed = t + 1'234'000;
  h.PressAt(pressed, Key{"S"});
  h.AdvanceTo(pressed + 100'000);
  EXPECT_EQ(h.RowText(20), "MEMORY # TO CLEAR?");
  h.AdvanceSeconds(3);
  EXPECT_EQ(mostAhead, 0);
  // A set about every half second: frame, read-back, the next.
  const std::string answered = client.ReceivedText();
  const auto sets = std::count(answered.begin(), answered.end(), '\n');
  EXPECT_GE(sets, 7);
  EXPECT_LE(sets, 9);
}

// A set whose frame the port refused: the client is told, and the frequency,
// mode and channel its reads answer, like the panel, stay as they were.
struct FailedSet {
  const char* set;
  const char* read;
  const char* answers;
};

class FailedClientSet : public StationHub, public testing::WithParamInterface<FailedSet> {};

TEST_P(FailedClientSet, ChangesNothingAndAWriteAfterTheReplugHasTheOldChannel) {
  h.receiver().SetChannel(7, {true, 145'525'000, {0x05}});
  h.Type("S7\r");
  h.AdvanceSeconds(1);
  const std::string statusLine = h.RowText(25);
  ASSERT_EQ(statusLine,
            " VFO FREQ -> 145.525 MHz          MODE -> FM             SELECTED MEMORY -> 7");
  const Micros t = h.Now();
  h.ports().VanishAt(1, t);
  FakeClient& client = Connect(t).SendAt(t, GetParam().set).SendAt(t + 1, GetParam().read);
  h.AdvanceSeconds(1);
  EXPECT_EQ(client.ReceivedText(), GetParam().answers);
  EXPECT_EQ(h.RowText(25), statusLine);
  h.ports().Reappear(1);
  const Micros replugged = h.Now();
  h.Press("W");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(replugged).front().bytes, Hex("FE FE 08 02 09 FD"));
  // The write went to the channel the receiver has, and the one the client
  // asked for is untouched.
  EXPECT_EQ(h.receiver().selectedChannel(), 7);
  EXPECT_FALSE(h.receiver().channel(3).filled);
  EXPECT_EQ(h.RowText(25), statusLine);
}

INSTANTIATE_TEST_SUITE_P(Sets, FailedClientSet,
                         testing::Values(FailedSet{"F 146520000\n", "f\n", "RPRT -6\n145525000\n"},
                                         FailedSet{"M AM 0\n", "m\n", "RPRT -6\nFM\n12000\n"},
                                         FailedSet{"E 3\n", "e\n", "RPRT -6\n7\n"}),
                         [](const auto& info) { return std::to_string(info.index); });

// The operator's own keys with status checking disabled, so that nothing
// read back would hide what was recorded: a frame the port refused shows
// nothing new.
struct FailedKeys {
  const char* name;
  const char* keys;
};

class FailedKeyStep : public CommandSession, public testing::WithParamInterface<FailedKeys> {};

TEST_P(FailedKeyStep, LeavesTheStatusLineAsItWas) {
  DisableStatusChecking();
  h.Type("S7\r");
  h.AdvanceSeconds(1);
  const std::string statusLine = StatusLine();
  // Refused however often the link tries again.
  h.ports().FailNextWrites(1, 10);
  h.Type(GetParam().keys);
  h.AdvanceSeconds(1);
  EXPECT_EQ(StatusLine(), statusLine);
}

INSTANTIATE_TEST_SUITE_P(Keys, FailedKeyStep,
                         testing::Values(FailedKeys{"Frequency", "F146.52\r"},
                                         FailedKeys{"Mode", "MA"}, FailedKeys{"Channel", "S3\r"},
                                         FailedKeys{"ChannelUp", "U"},
                                         FailedKeys{"ProgramRun", "L5\r145.5\rn0\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace civ::test
