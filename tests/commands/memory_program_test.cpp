/*
 * Drives the two commands that store into receiver channels: W, which writes the current setting
 * with one frame, and L, which asks for channel, frequency and mode in a loop. L sends nothing
 * until the mode key, then sends select, tune, mode and write frames one spacing apart. The tests
 * compare these frames with their times, and read the simulated receiver's channels to see what
 * was really stored. Leaving L sends a single status request.
 */
#include <string>

#include "platform/key_codes.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using Channel = sim::ReceiverModel::Channel;

class MemoryProgramTest : public CommandSession {
 protected:
  // One cycle of L from its channel prompt; the frames go out at once.
  void ProgramCycle(std::string_view channel, std::string_view megahertz, const char* modeKey) {
    // Channel and frequency are whole lines, the mode a single key. The channel prompt returns
    // only after three spacings, so callers let time pass before the next cycle.
    Enter(channel);
    Enter(megahertz);
    h.Press(modeKey);
  }
};

// The four frames of one programmed channel, from `at`.
Frames CycleFrames(Micros at, const char* select, const char* tune, const char* mode) {
  // The write comes last because it stores whatever the receiver is set to at that moment; sent
  // earlier it would store the old frequency or mode.
  return {Frame(at, select), Frame(at + kFrameSpacingTime, tune),
          Frame(at + 2 * kFrameSpacingTime, mode),
          Frame(at + 3 * kFrameSpacingTime, "FE FE 08 02 09 FD")};
}

TEST_F(MemoryProgramTest, WriteSendsOneFrameAndNothingElse) {
  // This puts a channel on the status line first, so that a write which disturbed the line would
  // show.
  h.Press("U");
  h.AdvanceSeconds(1);
  const std::string before = StatusLine();
  const Micros t = h.Now();
  h.Press("w");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t), (Frames{Frame(t, "FE FE 08 02 09 FD")}));
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
  EXPECT_EQ(StatusLine(), before);
}

TEST_F(MemoryProgramTest, WriteStoresTheReceiversCurrentSetting) {
  // The setting is changed in the receiver itself, behind the session's back. The write frame
  // carries no values, so what is stored can only come from there.
  h.receiver().SetHertz(433'920'000);
  h.receiver().SetMode({0x02});
  h.Press("w");
  h.AdvanceSeconds(1);
  // The receiver's selected channel when nothing has been selected yet.
  const Channel& written = h.receiver().channel(h.receiver().selectedChannel());
  EXPECT_TRUE(written.filled);
  EXPECT_EQ(written.hertz, 433'920'000u);
  EXPECT_EQ(written.mode, (std::vector<std::uint8_t>{0x02}));
}

TEST_F(MemoryProgramTest, ProgramsAChannelWithFourSpacedFramesAndSuggestsTheNext) {
  const Micros t = h.Now();
  h.Press("L");
  EXPECT_EQ(h.RowText(19).substr(0, 59), "");
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 1");
  EXPECT_EQ(h.RowText(21), "");
  EXPECT_EQ(h.RowText(22), "MEMORY #?");
  Enter("5");
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?");
  EXPECT_EQ(h.RowText(22), "");
  Enter("145.5");
  EXPECT_EQ(h.RowText(24), "       SELECTION-?");
  h.Press("n");
  // The menu stays up while the frames go out.
  h.Advance(3 * kFrameSpacingTime - 1);
  EXPECT_EQ(h.RowText(24), "       SELECTION-?");
  h.Advance(1);
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 6");
  EXPECT_EQ(h.RowText(22), "MEMORY #?");
  // The frequency travels as ten decimal digits, two to a byte, lowest pair first: 145.5 MHz is
  // 0145500000 Hz, which splits into 01 45 50 00 00 and goes out as 00 00 50 45 01.
  EXPECT_EQ(h.FramesSince(t),
            CycleFrames(t, "FE FE 08 02 08 05 FD", "FE FE 08 02 05 00 00 50 45 01 FD",
                        "FE FE 08 02 06 05 02 FD"));
  // The loop's click for L and the mode key's; typed answers click nothing.
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), KeyClickAt(t)}));

  h.AdvanceSeconds(3);
  const Micros end = h.Now();
  Enter("0");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(end), StatusRequestAt(end));
  // The receiver read back: on channel 5, which holds what was typed.
  EXPECT_EQ(StatusLine(),
            " VFO FREQ -> 145.5 MHz            MODE -> FMn            SELECTED MEMORY -> 5");
  const Channel& programmed = h.receiver().channel(5);
  EXPECT_TRUE(programmed.filled);
  EXPECT_EQ(programmed.hertz, 145'500'000u);
  EXPECT_EQ(programmed.mode, (std::vector<std::uint8_t>{0x05, 0x02}));
}

TEST_F(MemoryProgramTest, ProgramsSeveralChannelsWithOneStatusRequestAtTheEnd) {
  const Micros t = h.Now();
  h.Press("l");
  ProgramCycle("98", "25", "a");
  h.AdvanceSeconds(1);
  const Micros second = h.Now();
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 99");
  ProgramCycle("99", "999.999", "S");
  h.AdvanceSeconds(1);
  // After the last channel the suggestion goes round to 1.
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 1");
  const Micros third = h.Now();
  ProgramCycle("1", "30.12345", "f");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 2");
  const Micros end = h.Now();
  Enter("");
  h.AdvanceSeconds(1);

  // A and F send one mode byte, 02 and 05; S and N send two, 05 00 and 05 02. Upper and lower case
  // keys are mixed across these tests on purpose of covering both.
  Frames expected = CycleFrames(t, "FE FE 08 02 08 98 FD", "FE FE 08 02 05 00 00 00 25 00 FD",
                                "FE FE 08 02 06 02 FD");
  // The highest frequency accepted in these tests: 0999999000 Hz gives 00 90 99 99 09.
  Append(expected, CycleFrames(second, "FE FE 08 02 08 99 FD", "FE FE 08 02 05 00 90 99 99 09 FD",
                               "FE FE 08 02 06 05 00 FD"));
  Append(expected, CycleFrames(third, "FE FE 08 02 08 01 FD", "FE FE 08 02 05 50 34 12 30 00 FD",
                               "FE FE 08 02 06 05 FD"));
  Append(expected, StatusRequestAt(end));
  EXPECT_EQ(h.FramesSince(t), expected);

  struct Stored {
    int channel;
    std::uint64_t hertz;
    std::vector<std::uint8_t> mode;
  };
  const Stored stored[] = {
      {98, 25'000'000, {0x02}}, {99, 999'999'000, {0x05, 0x00}}, {1, 30'123'450, {0x05}}};
  for (const auto& s : stored) {
    SCOPED_TRACE(s.channel);
    EXPECT_TRUE(h.receiver().channel(s.channel).filled);
    EXPECT_EQ(h.receiver().channel(s.channel).hertz, s.hertz);
    EXPECT_EQ(h.receiver().channel(s.channel).mode, s.mode);
  }
  // The selection follows the last channel written, not the highest one.
  EXPECT_EQ(StatusLine().substr(56), " SELECTED MEMORY -> 1");
}

TEST_F(MemoryProgramTest, EndedAtOnceSendsOnlyTheStatusRequestAndSelectsNothing) {
  for (const char* ending : {"0", ""}) {
    SCOPED_TRACE(std::string("[") + ending + "]");
    const Micros t = h.Now();
    h.Press("L");
    Enter(ending);
    h.AdvanceSeconds(1);
    EXPECT_EQ(h.FramesSince(t), StatusRequestAt(t));
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
    // The line ends after the mode. Merely offering channel 1 as the next memory must not count as
    // selecting it.
    EXPECT_EQ(StatusLine(), " VFO FREQ -> 145.525 MHz          MODE -> FM");
  }
}

TEST_F(MemoryProgramTest, RefusedChannelNumbersBuzzAndAskAgainWithTheSameSuggestion) {
  h.Press("U");  // channel 1, so the suggestion is 2
  h.AdvanceSeconds(1);
  const Micros t = h.Now();
  h.Press("L");
  // Negative numbers and fractions name no channel and are refused like
  // numbers above 99.
  const char* const refused[] = {"100", "-1", "-99", "5.5", "0.5", "1e3"};
  Sounds expectedSounds{KeyClickAt(t)};
  for (const char* answer : refused) {
    SCOPED_TRACE(answer);
    Enter(answer);
    expectedSounds.push_back(ErrorBuzzAt(t));
    EXPECT_EQ(h.RowText(20), "NEXT MEMORY 2");
    EXPECT_EQ(h.RowText(22), "MEMORY #?");
    EXPECT_EQ(h.RowText(23), "");
  }
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  // Text that is no number is the input routine's to refuse, without a buzz.
  Enter("x");
  // The message goes below the rejected answer without clearing the window, so the prompt moves
  // from row 22 to row 24. After a buzz it stays on row 22.
  EXPECT_EQ(h.RowText(23), "Redo from start");
  EXPECT_EQ(h.RowText(24), "MEMORY #?");
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  Enter("99");
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?");
  // Even an accepted channel number sends nothing yet; the select waits for the mode key.
  EXPECT_TRUE(h.FramesSince(t).empty());
}

TEST_F(MemoryProgramTest, RefusedFrequenciesBuzzAndAskOnlyForTheFrequencyAgain) {
  const Micros t = h.Now();
  h.Press("L");
  Enter("7");
  // 145.1234567 is in range but finer than a hertz: refused before the cycle
  // sends anything, so no channel is selected without being written.
  const char* const refused[] = {"24.9", "24.99999", "1000",       "999.9991",
                                 "-145", "abc",      "145.1234567"};
  Sounds expectedSounds{KeyClickAt(t)};
  // 25 and 999.999 are accepted elsewhere in these tests, so 24.99999 and 999.9991 lie just
  // outside the two ends. Here abc buzzes too, unlike text at the channel prompt.
  for (const char* answer : refused) {
    SCOPED_TRACE(answer);
    Enter(answer);
    expectedSounds.push_back(ErrorBuzzAt(t));
    EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?");
    EXPECT_EQ(h.RowText(21), "");
  }
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  EXPECT_TRUE(h.FramesSince(t).empty());
  // The channel number stands: the panel would show it already.
  Enter("145.123456");
  h.Press("F");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t),
            CycleFrames(t, "FE FE 08 02 08 07 FD", "FE FE 08 02 05 56 34 12 45 01 FD",
                        "FE FE 08 02 06 05 FD"));
  EXPECT_EQ(h.RowText(20), "NEXT MEMORY 8");
}

TEST_F(MemoryProgramTest, TheModeMenuWaitsForAModeKeyIgnoringEnterAndEscape) {
  const Micros t = h.Now();
  h.Press("L");
  Enter("3");
  Enter("146.52");
  for (const Key& key :
       {Key{keys::kEnter}, Key{keys::kEscape}, Key{"0"}, Key{"x"}, keys::Extended(keys::kDown)}) {
    h.Press(key);
    EXPECT_EQ(h.RowText(24), "       SELECTION-?");
  }
  // The menu has no time limit: after ten seconds there is still no frame, and the ignored keys
  // have made no sound.
  h.AdvanceSeconds(10);
  EXPECT_TRUE(h.FramesSince(t).empty());
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
  // The frames are timed from the mode key, ten seconds after L was pressed.
  const Micros chosen = h.Now();
  h.Press("a");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t),
            CycleFrames(chosen, "FE FE 08 02 08 03 FD", "FE FE 08 02 05 00 00 52 46 01 FD",
                        "FE FE 08 02 06 02 FD"));
}

TEST_F(MemoryProgramTest, WithStatusCheckingDisabledShowsWhatWasTypedAndChosen) {
  DisableStatusChecking();
  const Micros t = h.Now();
  h.Press("L");
  ProgramCycle("4", "146.52", "s");
  h.AdvanceSeconds(1);
  ProgramCycle("5", "145.5", "N");
  h.AdvanceSeconds(1);
  const Micros end = h.Now();
  Enter("0");
  h.AdvanceSeconds(1);
  Frames expected = CycleFrames(t, "FE FE 08 02 08 04 FD", "FE FE 08 02 05 00 00 52 46 01 FD",
                                "FE FE 08 02 06 05 00 FD");
  // The second cycle was typed one second before `end`, and typing takes no time, so its first
  // frame is due exactly then. No status request follows, because checking is off.
  Append(expected, CycleFrames(end - SecondsToMicros(1), "FE FE 08 02 08 05 FD",
                               "FE FE 08 02 05 00 00 50 45 01 FD", "FE FE 08 02 06 05 02 FD"));
  EXPECT_EQ(h.FramesSince(t), expected);
  // The frequency as typed, with no blank after the arrow.
  EXPECT_EQ(StatusLine(),
            " VFO FREQ ->145.5 MHz             MODE -> FMn            SELECTED MEMORY -> 5");
  // The first channel must still hold its own frequency after the second cycle.
  EXPECT_EQ(h.receiver().channel(4).hertz, 146'520'000u);
  EXPECT_EQ(h.receiver().channel(5).mode, (std::vector<std::uint8_t>{0x05, 0x02}));
}

}  // namespace
}  // namespace civ::test
