/*
 * Drives the memory clear command with scripted keys against a simulated receiver, and compares
 * screen rows, frames, sounds and channel contents. A test notes the simulated time before its
 * first key, builds the expected frames from that time, and compares them with everything sent
 * since, so an extra or late frame fails as well. Pressing a key takes no simulated time; only the
 * Advance calls and the command's own pauses move the clock.
 */
#include <cstdio>
#include <string>

#include "platform/key_codes.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using Channel = sim::ReceiverModel::Channel;

constexpr const char* kFirstQuestion = "CLEAR (A)LL OR (S)ELECTED MEMORIES";
constexpr const char* kConfirmation = "ARE YOU SURE ?? (Y/N)";
constexpr const char* kChannelPrompt = "MEMORY # TO CLEAR?";
const Key kEsc{keys::kEscape};

// Each channel of a run costs its two frames and two pauses.
constexpr Micros kChannelTime = 2 * kFrameSpacingTime;

// The channel's two decimal digits stand directly in the hex text, so channel 7 gives the byte 07
// and channel 45 the byte 45. This holds for 1 to 99; a third digit would no longer fit one byte.
std::string SelectFrame(int channel) {
  char text[32];
  std::snprintf(text, sizeof text, "FE FE 08 02 08 %02d FD", channel);
  return text;
}

// Channel `channel`'s two frames, starting at `at`.
Frames ClearPair(Micros at, int channel) {
  // The pause after the second frame leaves no trace in this list, but kChannelTime counts it, so
  // the next channel starts two spacings after this one.
  return {Frame(at, SelectFrame(channel)), Frame(at + kFrameSpacingTime, "FE FE 08 02 0B FD")};
}

// A run over all channels from `at` that clears channels 1 to last.
Frames RunFrames(Micros at, int last) {
  Frames frames;
  // With 0.4 s for a channel, channel 13 starts 12 * 0.4 = 4.8 s after `at`. The select of channel
  // 1 that closes a run is not included; the tests add it.
  for (int c = 1; c <= last; ++c) Append(frames, ClearPair(at + (c - 1) * kChannelTime, c));
  return frames;
}

class MemoryClearTest : public CommandSession {
 protected:
  // Every channel holds something, so a clear shows in the model.
  void FillAllChannels() {
    // The frequencies differ by channel: channel 45 holds 140,045,000 Hz.
    for (int c = 1; c <= 99; ++c)
      h.receiver().SetChannel(c, {true, 140'000'000u + c * 1000u, {0x05}});
  }
  bool Filled(int channel) { return h.receiver().channel(channel).filled; }
};

TEST_F(MemoryClearTest, EnterAtTheFirstQuestionOnlyReadsTheStatus) {
  FillAllChannels();
  const Micros t = h.Now();
  h.Press("c");
  EXPECT_EQ(h.RowText(19).substr(0, 59), "");
  EXPECT_EQ(h.RowText(20), kFirstQuestion);
  h.Press("\r");
  h.AdvanceSeconds(1);
  // The request is due at t although two keys were pressed, and no select or clear frame may come
  // with it.
  EXPECT_EQ(h.FramesSince(t), StatusRequestAt(t));
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
  EXPECT_TRUE(Filled(1));
}

TEST_F(MemoryClearTest, ACompleteRunClearsEveryChannelAndEndsOnChannelOne) {
  FillAllChannels();
  const Micros t = h.Now();
  h.Press("C");
  h.Press("a");
  EXPECT_EQ(h.RowText(19).substr(0, 59), "");
  EXPECT_EQ(h.RowText(20), kConfirmation);
  h.Press("y");

  // The progress line names the channel whose frames are going out.
  h.Advance(6 * kChannelTime + kFrameSpacingTime / 2);
  EXPECT_EQ(h.RowText(25), " CLEARING MEMORY # 7  (<ESC> TO HALT)");
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(h.RowText(row), "") << row;
  h.Advance(92 * kChannelTime);
  EXPECT_EQ(h.RowText(25), " CLEARING MEMORY # 99  (<ESC> TO HALT)");
  h.AdvanceSeconds(2);

  const Micros end = t + 99 * kChannelTime;
  Frames expected = RunFrames(t, 99);
  expected.push_back(Frame(end, SelectFrame(1)));
  // The argument is worked out before Append changes the list, so the reference to its last frame
  // is still valid when it is read.
  Append(expected, StatusRequestAfter(expected.back()));
  EXPECT_EQ(h.FramesSince(t), expected);
  // 99 channels at 0.4 s each; this pins the real length of the pauses, which the other
  // expectations only take from the constants.
  EXPECT_EQ(end - t, SecondsToMicros(39.6));
  // The bell whatever the key beeps; no click for the answers.
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), BellAt(t)}));
  for (int c = 1; c <= 99; ++c) EXPECT_FALSE(Filled(c)) << c;
  EXPECT_EQ(h.receiver().selectedChannel(), 1);
  EXPECT_EQ(StatusLine().substr(56), " SELECTED MEMORY -> 1");
}

TEST_F(MemoryClearTest, EscapeHaltsTheRunBeforeTheNextChannel) {
  FillAllChannels();
  const Micros t = h.Now();
  h.Type("cay");
  // Pressed during channel 13's second pause, taken as channel 14 begins.
  h.PressAt(t + 12 * kChannelTime + kFrameSpacingTime + 1, kEsc);
  h.AdvanceSeconds(10);
  // Channel 13 starts at 4.8 s and its second pause ends at 5.2 s. The key is looked at only
  // there, so the pair under way is completed and channel 14 is not selected.
  const Micros halt = t + 13 * kChannelTime;
  Frames expected = RunFrames(t, 13);
  expected.push_back(Frame(halt, SelectFrame(1)));
  Append(expected, StatusRequestAfter(expected.back()));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), BellAt(t), KeyClickAt(halt)}));
  for (int c = 1; c <= 13; ++c) EXPECT_FALSE(Filled(c)) << c;
  for (int c = 14; c <= 99; ++c) EXPECT_TRUE(Filled(c)) << c;
  EXPECT_EQ(StatusLine().substr(56), " SELECTED MEMORY -> 1");
}

TEST_F(MemoryClearTest, EscapeBeforeTheFirstChannelClearsNothing) {
  FillAllChannels();
  const Micros t = h.Now();
  // All at once, so ESC is waiting when the run takes its first key.
  h.Type("cay\x1b");
  h.AdvanceSeconds(1);
  // A run halted before its first channel still ends like a full one, with the select of channel 1
  // and a status request.
  Frames expected{Frame(t, SelectFrame(1))};
  Append(expected, StatusRequestAfter(expected.back()));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), BellAt(t), KeyClickAt(t)}));
  EXPECT_TRUE(Filled(1));
}

TEST_F(MemoryClearTest, OneKeyIsTakenPerChannelSoEscapeBehindAnotherKeyHaltsOneLater) {
  FillAllChannels();
  const Micros t = h.Now();
  // The x is taken before channel 1 and does not halt. ESC is taken before channel 2, 0.4 s later,
  // so exactly one channel is cleared.
  h.Type("cayx\x1b");
  h.AdvanceSeconds(1);
  Frames expected = RunFrames(t, 1);
  expected.push_back(Frame(t + kChannelTime, SelectFrame(1)));
  Append(expected, StatusRequestAfter(expected.back()));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_FALSE(Filled(1));
  EXPECT_TRUE(Filled(2));
}

TEST_F(MemoryClearTest, NoAtTheConfirmationGoesBackToTheFirstQuestion) {
  const Micros t = h.Now();
  h.Press("c");
  for (const char* no : {"n", "N"}) {
    SCOPED_TRACE(no);
    h.Press("A");
    EXPECT_EQ(h.RowText(20), kConfirmation);
    h.Press(no);
    EXPECT_EQ(h.RowText(20), kFirstQuestion);
  }
  h.Press("\r");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t), StatusRequestAt(t));
  // Each of the two confirmations rings the bell once; the answers A, N and ENTER add no click.
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), BellAt(t), BellAt(t)}));
}

// The run cannot be undone, so only Y starts it; N and ESC go back to the
// first question and every other key, ENTER included, is ignored.
TEST_F(MemoryClearTest, OnlyYesAtTheConfirmationStartsTheRun) {
  enum class Outcome { Run, FirstQuestion, Ignored };
  struct Case {
    Key key;
    Outcome outcome;
  };
  const Case cases[] = {
      {Key{"y"}, Outcome::Run},
      {Key{"Y"}, Outcome::Run},
      {Key{"n"}, Outcome::FirstQuestion},
      {kEsc, Outcome::FirstQuestion},
      {Key{"\r"}, Outcome::Ignored},
      {Key{"x"}, Outcome::Ignored},
      {Key{" "}, Outcome::Ignored},
      {Key{"1"}, Outcome::Ignored},
      {keys::Extended(keys::kUp), Outcome::Ignored},
  };
  // Filling once is enough for all cases: even the Run cases are halted before channel 1 is
  // cleared, which the last check of each round confirms.
  FillAllChannels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Micros t = h.Now();
    Frames expected;
    switch (c.outcome) {
      case Outcome::Run:
        // Halted at once: the run has begun, its select of channel 1 shows it.
        for (const Key& typed : {Key{"c"}, Key{"a"}, c.key}) h.PressAt(t, typed);
        h.Press(kEsc);
        expected.push_back(Frame(t, SelectFrame(1)));
        Append(expected, StatusRequestAfter(expected.back()));
        break;
      case Outcome::FirstQuestion:
        h.Type("ca");
        h.Press(c.key);
        EXPECT_EQ(h.RowText(20), kFirstQuestion);
        h.Press("\r");
        expected = StatusRequestAt(t);
        break;
      case Outcome::Ignored:
        h.Type("ca");
        h.Press(c.key);
        // The wait shows that the confirmation stays up and that the ignored key does not take
        // effect later.
        h.AdvanceSeconds(5);
        EXPECT_EQ(h.RowText(20), kConfirmation);
        EXPECT_TRUE(h.FramesSince(t).empty());
        h.Press("n");
        h.Press("\r");
        // Five seconds have gone by, so the request is due now and not at t. N and ENTER are
        // needed to leave the command before the next case.
        expected = StatusRequestAt(h.Now());
        break;
    }
    h.AdvanceSeconds(1);
    EXPECT_EQ(h.FramesSince(t), expected);
    EXPECT_TRUE(Filled(1));
  }
}

TEST_F(MemoryClearTest, AnyKeyButAOrEnterAsksForAChosenChannel) {
  for (const Key& key :
       {Key{"s"}, Key{"S"}, kEsc, Key{"7"}, Key{"y"}, keys::Extended(keys::kLeft)}) {
    SCOPED_TRACE(key);
    const Micros t = h.Now();
    h.Press("c");
    h.Press(key);
    EXPECT_EQ(h.RowText(20), kChannelPrompt);
    // ESC does not leave at the first question but leads here like the other keys; the answer 0 is
    // what ends the command, without a buzz.
    Enter("0");
    h.AdvanceSeconds(1);
    EXPECT_EQ(h.FramesSince(t), StatusRequestAt(t));
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
  }
}

TEST_F(MemoryClearTest, ChosenChannelsAreClearedOneAtATimeWithOneStatusRequestAtTheEnd) {
  FillAllChannels();
  const Micros t = h.Now();
  h.Press("c");
  h.Press("s");
  Enter("99");
  // The answered prompt stays until both pauses are over: it is still there one tick before 0.4 s
  // and gone at 0.4 s.
  h.Advance(kChannelTime - 1);
  EXPECT_EQ(h.RowText(20), std::string(kChannelPrompt) + " 99");
  h.Advance(1);
  EXPECT_EQ(h.RowText(20), kFirstQuestion);
  const Micros second = h.Now();
  h.Press("s");
  Enter("1");
  h.AdvanceSeconds(1);
  const Micros third = h.Now();
  h.Press("s");
  Enter("45");
  h.AdvanceSeconds(1);
  const Micros end = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(1);
  Frames expected = ClearPair(t, 99);
  Append(expected, ClearPair(second, 1));
  Append(expected, ClearPair(third, 45));
  Append(expected, StatusRequestAt(end));
  EXPECT_EQ(h.FramesSince(t), expected);
  for (int c : {1, 45, 99}) EXPECT_FALSE(Filled(c)) << c;
  // The neighbours of the chosen channels must keep their contents, which catches a number that is
  // off by one.
  for (int c : {2, 44, 46, 98}) EXPECT_TRUE(Filled(c)) << c;
  // Unlike a full run, single clears do not go back to channel 1; the last one chosen stays
  // selected.
  EXPECT_EQ(StatusLine().substr(56), " SELECTED MEMORY -> 45");
}

// Fractions are refused like out-of-range numbers, so only a whole channel
// is ever cleared.
TEST_F(MemoryClearTest, RefusedChannelNumbersBuzzAndAskAgain) {
  FillAllChannels();
  const Micros t = h.Now();
  h.Press("c");
  h.Press("s");
  Sounds expectedSounds{KeyClickAt(t)};
  // Cutting off the fraction would turn 0.5 into 0, which leaves the command, and 5.5 into channel
  // 5, which would be cleared.
  for (const char* refused : {"-1", "100", "5.5", "0.5", "-0.5", "99.5", "1e9"}) {
    SCOPED_TRACE(refused);
    Enter(refused);
    expectedSounds.push_back(ErrorBuzzAt(t));
    EXPECT_EQ(h.RowText(20), kChannelPrompt);
    EXPECT_EQ(h.RowText(21), "");
  }
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  // Text that is no number gets a message and no buzz. The window is not cleared, so the prompt
  // comes back two rows lower.
  Enter("twelve");
  EXPECT_EQ(h.RowText(21), "Redo from start");
  EXPECT_EQ(h.RowText(22), kChannelPrompt);
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  Enter("");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t), StatusRequestAt(t));
  for (int c = 1; c <= 99; ++c) EXPECT_TRUE(Filled(c)) << c;
}

TEST_F(MemoryClearTest, WithStatusCheckingDisabledNoStatusRequestGoesOut) {
  FillAllChannels();
  DisableStatusChecking();
  const Micros t = h.Now();
  h.Type("cs");
  Enter("12");
  h.AdvanceSeconds(1);
  h.Press("\r");
  const Micros run = h.Now();
  h.Type("ca");
  h.Press("y");
  // Long enough for the 39.6 s run and its closing select, so the next command starts from an idle
  // loop.
  h.AdvanceSeconds(41);
  const Micros last = h.Now();
  h.Press("c");
  h.Press("\r");
  h.AdvanceSeconds(1);
  Frames expected = ClearPair(t, 12);
  Append(expected, RunFrames(run, 99));
  expected.push_back(Frame(run + 99 * kChannelTime, SelectFrame(1)));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_TRUE(h.FramesSince(last).empty());
  EXPECT_EQ(StatusLine(), std::string(56, ' ') + " SELECTED MEMORY -> 1");
}

}  // namespace
}  // namespace civ::test
