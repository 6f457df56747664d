// The rigctld-protocol server beside the screen: its clients share the one
// line with the operator's commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "scenario/station_hub.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The five bytes after 05 are the frequency as decimal digit pairs, lowest pair first: 00 00 52 46
// 01 reads back to front as 01 46 52 00 00, or 146520000 Hz. The whole frame is eleven bytes,
// hence the 11 * kByteTime in the answers' times below.
constexpr const char* kTuneFrame = "FE FE 08 02 05 00 00 52 46 01 FD";
const Key kEsc{keys::kEscape};

// Looks at the byte after the two FE and the two addresses, so a tune to whatever frequency
// counts, the operator's as well as a client's. Shorter writes are skipped before that byte is
// read.
bool SentFrequencyFrame(const Harness& h, Micros since) {
  for (const PortWrite& write : h.FramesSince(since))
    if (write.bytes.size() > 4 && write.bytes[4] == 0x05) return true;
  return false;
}

TEST_F(StationHub, SetBetweenCommandsIsAnsweredOnceOnTheLineThenReadBack) {
  const Micros t = start + 100'000;
  FakeClient& client = Connect(start).SendAt(t, "F 146520000\n").SendAt(t + 1'000'000, "f\n");
  h.AdvanceSeconds(1);
  Frames expected{Frame(t, kTuneFrame)};
  Append(expected, StatusRequestAfter(expected.front()));
  EXPECT_EQ(h.FramesSince(start), expected);
  // Only the set has been answered by now: the clock stands at start + 1 s, and the client's "f"
  // is due at start + 1.1 s.
  EXPECT_THAT(client.received(), ElementsAre(SocketWrite{t + 11 * kByteTime, "RPRT 0\n"}));
  // The status line follows the read-back at once, without waiting for the
  // next second.
  EXPECT_EQ(h.RowText(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
  h.AdvanceSeconds(2);
  // Read back less than a second before: answered from the model, no frame.
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\n146520000\n");
  EXPECT_EQ(h.FramesSince(t + 1'000'000), Frames{});
}

TEST_F(StationHub, StaleReadsAreAnsweredAtOnceAndReadAgainOnceBehindThem) {
  // The program does not hear of this change, so only a read can bring 146000000 into an answer.
  // That tells the held value from a fresh one.
  h.receiver().SetHertz(146'000'000);
  const Micros t = start + 1'500'000;  // the start-up's read is over a second old
  FakeClient& first = Connect(start).SendAt(t, "f\nm\n").SendAt(t + 1'000'000, "f\n");
  FakeClient& second = Connect(start).SendAt(t + 100'000, "f\n");
  h.AdvanceSeconds(4);
  EXPECT_THAT(first.received(), ElementsAre(SocketWrite{t, "145525000\nFM\n12000\n"},
                                            SocketWrite{t + 1'000'000, "146000000\n"}));
  EXPECT_THAT(second.received(), ElementsAre(SocketWrite{t + 100'000, "145525000\n"}));
  // One read for both clients, once they have sent nothing for 0.3 s.
  EXPECT_EQ(h.FramesSince(start), StatusRequestAt(t + 400'000));
}

TEST_F(StationHub, ClientsThatAreNeverQuietHaveTheirStaleReadsReadAgainASecondOn) {
  h.receiver().SetHertz(146'000'000);
  const Micros t = start + 1'500'000;
  FakeClient& poller = Connect(start);
  // Polls 0.1 s apart up to t + 1.9 s never leave the 0.3 s of quiet that would let the read go
  // earlier.
  for (int i = 0; i < 20; ++i) poller.SendAt(t + i * 100'000, "f\n");
  h.AdvanceSeconds(4);
  // One read is enough for the whole run: its values are still under a second old at the last
  // poll, 0.9 s after it went out.
  EXPECT_EQ(h.FramesSince(start), StatusRequestAt(t + 1'000'000));
  const std::string answers = poller.ReceivedText();
  EXPECT_TRUE(answers.starts_with("145525000\n")) << answers;
  EXPECT_TRUE(answers.ends_with("146000000\n")) << answers;
}

TEST_F(StationHub, SetWithStatusCheckingOffSendsTheFrameAloneAndShowsWhatWasSent) {
  h.Press("#");
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t), (Frames{Frame(t, kTuneFrame)}));
  EXPECT_THAT(client.received(), ElementsAre(SocketWrite{t + 11 * kByteTime, "RPRT 0\n"}));
  EXPECT_EQ(h.RowText(25).substr(0, 23), " VFO FREQ -> 146.52 MHz");
}

// The operator's text belongs to the frequency it was typed for: a client's
// set after it shows as its own number does.
TEST_F(StationHub, ClientSetAfterATypedFrequencyShowsTheClientsNumber) {
  // With status checking off, no read-back replaces the typed text before the client's set does.
  h.Press("#");
  h.Press("L");
  h.Type("12\r0145.500\rF");
  h.Type("0\r");
  h.AdvanceSeconds(1);
  // The leading and trailing zeros show that this is the text as typed; the number alone would
  // show as 145.5.
  EXPECT_EQ(h.RowText(25).substr(0, 25), " VFO FREQ ->0145.500 MHz ");
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\n");
  EXPECT_EQ(h.RowText(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
}

// A client's channel shorter than the one shown leaves no cell of it on row
// 25: the loop clears the row when the channel changes, as it does for the
// frequency and the mode.
TEST_F(StationHub, ShorterChannelFromAClientLeavesNoCellOfTheLongerOne) {
  h.Press("s");
  h.Type("12\r");
  h.AdvanceSeconds(1);
  h.Press("#");
  // Offset 56 is column 57, which puts the 12 in columns 77 and 78. A 5 drawn over it without
  // clearing would leave the 2 standing and read as 52.
  EXPECT_EQ(h.Row(25).substr(56, 24), " SELECTED MEMORY -> 12  ");
  const Micros t = h.Now() + 100'000;
  FakeClient& client = Connect(t).SendAt(t, "E 5\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\n");
  EXPECT_EQ(h.Row(25).substr(56, 24), " SELECTED MEMORY -> 5   ");
  // Blank text does not prove a cell was cleared properly, so the attributes at the row's end are
  // checked too.
  for (int column = 79; column <= 80; ++column)
    EXPECT_EQ(h.Attribute(25, column), 0x07) << "column " << column;
}

TEST_F(StationHub, FailedStepAnswersTheClientAndAsksTheOperatorNothing) {
  std::vector<std::string> rows;
  for (int row = 20; row <= 25; ++row) rows.push_back(h.Row(row));
  const CursorPosition cursor = h.Cursor();
  const Micros t = h.Now() + 100'000;
  // One refused write is enough for the client to get its error.
  h.ports().FailNextWrite(1);
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(client.ReceivedText(), "RPRT -6\n");
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(h.Row(row), rows[row - 20]) << row;
  EXPECT_EQ(h.Cursor(), cursor);
  EXPECT_THAT(h.SoundsSince(t), IsEmpty());
}

TEST_F(StationHub, SetAtAPromptLeavesThePromptAndTheCursorAlone) {
  h.Press("F");
  h.Type("14");
  h.AdvanceSeconds(0.1);
  const std::string promptRow = h.RowText(20);
  const CursorPosition cursor = h.Cursor();
  const Micros t = h.Now();
  FakeClient& client = Connect(t).SendAt(t, "F 146520000\nM USB 0\n");
  h.AdvanceSeconds(2);
  // Only the first frame is compared, as the read-back and the mode set follow it on the line.
  EXPECT_EQ(h.FramesSince(t).front(), Frame(t, kTuneFrame));
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\nRPRT 0\n");
  EXPECT_EQ(h.RowText(20), promptRow);
  EXPECT_EQ(h.Cursor(), cursor);
  EXPECT_THAT(h.SoundsSince(t), IsEmpty());
  // The operator's own answer is taken as typed.
  h.Type("5\r");
  // The 5 completes the 14 typed before the sets. Had they disturbed the input, the result would
  // not be 145 MHz.
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(25).substr(0, 22), " VFO FREQ -> 145 MHz  ");
}

TEST_F(StationHub, SetDuringAClearRunIsRefusedAtOneSecondAndNeverSent) {
  h.Type("Cay");
  const Micros t = h.Now() + 500'000;
  FakeClient& client = Connect(h.Now()).SendAt(t, "F 146520000\n").SendAt(t + 1, "f\n");
  // Running past the end of the clear also catches a set that was merely held back and sent
  // afterwards.
  h.AdvanceSeconds(45);  // the run's 99 channels and its status read
  EXPECT_FALSE(SentFrequencyFrame(h, start));
  ASSERT_FALSE(client.received().empty());
  // The "f" sent a microsecond after the set does not overtake it: the first thing the client
  // receives is the refusal, one second after its set arrived.
  EXPECT_EQ(client.received().front(), (SocketWrite{t + 1'000'000, "RPRT -14\n"}));
}

TEST_F(StationHub, FloodingClientLeavesTheKeysAndTheOtherClientsServed) {
  const Micros t = start + 100'000;
  std::string flood;
  // All 20,000 commands arrive in one piece at t, the same moment as the other client's command
  // and the operator's key.
  for (int i = 0; i < 20'000; ++i) flood += "v\n";
  FakeClient& flooder = Connect(start).SendAt(t, flood);
  FakeClient& other = Connect(start).SendAt(t, "\\get_powerstat\n");
  h.PressAt(t, Key{"F"});
  h.Advance(200'000);
  // The key was taken while the flood was still being answered.
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?");
  // Answered at t itself, so the other client did not queue behind the flood.
  EXPECT_THAT(other.received(), ElementsAre(SocketWrite{t, "1\n"}));
  h.Press(kEsc);
  h.AdvanceSeconds(1);
  std::string answers;
  for (int i = 0; i < 20'000; ++i) answers += "Main\n";
  // Being served in turns costs the flooder nothing: every command gets its answer, 100,000 bytes
  // in all.
  EXPECT_EQ(flooder.ReceivedText(), answers);
}

TEST_F(StationHub, SeventeenthClientIsToldInOneLineAndClosed) {
  const Micros t = start + 100'000;
  std::vector<FakeClient*> clients;
  // Connecting a microsecond apart fixes the order, so index 16 is the one too many. It is closed
  // on arrival at t + 16, before its "v" at t + 100, which gets no answer.
  for (int i = 0; i < 17; ++i) clients.push_back(&Connect(t + i).SendAt(t + 100, "v\n"));
  h.AdvanceSeconds(1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(clients[i]->ReceivedText(), "Main\n") << i;
  EXPECT_EQ(clients[16]->ReceivedText(), "civctl: too many clients (at most 16)\n");
  EXPECT_EQ(clients[16]->closedByProgramAt(), t + 16);
  // A place freed is taken by the next client.
  clients[0]->CloseAt(t + 2'000'000);
  // The first client leaves at t + 2 s, a tenth of a second before this one connects.
  FakeClient& late = Connect(t + 2'100'000).SendAt(t + 2'100'000, "v\n");
  h.AdvanceSeconds(2);
  EXPECT_EQ(late.ReceivedText(), "Main\n");
}

TEST_F(StationHub, ClientThatStopsReadingIsDroppedPastItsOutputLimit) {
  const Micros t = start + 100'000;
  FakeClient& stalled = Connect(start).StopReadingAt(start);
  FakeClient& reader = Connect(start);
  for (int i = 0; i < 100; ++i) {
    // Both clients ask for the same output at the same times and differ only in whether they read
    // it, so what counts is the output left waiting, not the amount sent.
    stalled.SendAt(t + i * 10'000, "\\dump_caps\n");
    reader.SendAt(t + i * 10'000, "\\dump_caps\n");
  }
  h.AdvanceSeconds(2);
  ASSERT_TRUE(stalled.closedByProgramAt().has_value());
  EXPECT_FALSE(reader.closedByProgramAt().has_value());
  // The reader took more than 64 KiB in total and stayed connected.
  EXPECT_GT(reader.ReceivedText().size(), 64u * 1024);
}

TEST_F(StationHub, ClientThatResetsIsDroppedAndTheOthersServedOn) {
  const Micros t = start + 100'000;
  // The second "v" arrives together with the reset and goes unanswered, which leaves a single
  // "Main" from the first.
  FakeClient& reset = Connect(start).SendAt(t, "v\n").SendAt(t + 1'000, "v\n").ResetAt(t + 1'000);
  FakeClient& other = Connect(start).SendAt(t + 2'000, "v\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(reset.ReceivedText(), "Main\n") << "the reset lost what it had sent";
  EXPECT_EQ(reset.closedByProgramAt(), t + 1'000);
  EXPECT_EQ(other.ReceivedText(), "Main\n");
}

TEST_F(StationHub, LineOverOneKibibyteClosesThatClient) {
  // With 1025 characters before the newline, the line is one over 1024. The client is closed as it
  // arrives, without an error line.
  FakeClient& client = Connect(start).SendAt(start + 1, std::string(1025, 'f') + "\n");
  h.AdvanceSeconds(1);
  EXPECT_EQ(client.closedByProgramAt(), start + 1);
  EXPECT_EQ(client.ReceivedText(), "");
}

}  // namespace
}  // namespace civ::test
