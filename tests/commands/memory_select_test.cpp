/*
 * Drives the choice of a memory channel, by number with S and by single steps with U and D, and
 * checks the frames, sounds and status line that follow. An accepted choice sends one select frame
 * and then, unless status checking is disabled, a status request whose answer fills in frequency
 * and mode. Leaving S with an empty line sends nothing and keeps the selection.
 */
#include <string>

#include "support/command_session.h"

namespace civ::test {
namespace {

class MemorySelectTest : public CommandSession {
 protected:
  // The S command answered with `answer` (no ENTER), from the loop.
  void SelectWith(std::string_view answer) {
    h.Press("s");
    Enter(answer);
  }
  // The selection starts at column offset 56. With no channel selected the line ends after the
  // mode and substr throws, so tests of that state compare the whole line instead.
  std::string SelectedMemoryItem() const { return StatusLine().substr(56); }
};

std::string SelectFrame(const char* channelByte) {
  return std::string("FE FE 08 02 08 ") + channelByte + " FD";
}

TEST_F(MemorySelectTest, UpAndDownWrapAroundTheChannelsFromNoSelection) {
  struct Step {
    const char* key;
    const char* channelByte;
    const char* shown;
  };
  // From no selection: D gives 99; from 99, U wraps to 1; from 1, D wraps to
  // 99; the steps in between go one at a time.
  const Step steps[] = {
      {"D", "99", " SELECTED MEMORY -> 99"}, {"d", "98", " SELECTED MEMORY -> 98"},
      {"U", "99", " SELECTED MEMORY -> 99"}, {"u", "01", " SELECTED MEMORY -> 1"},
      {"U", "02", " SELECTED MEMORY -> 2"},  {"D", "01", " SELECTED MEMORY -> 1"},
      {"D", "99", " SELECTED MEMORY -> 99"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.key) + " to " + step.channelByte);
    const Micros t = h.Now();
    h.Press(step.key);
    h.AdvanceSeconds(1);
    Frames expected{Frame(t, SelectFrame(step.channelByte))};
    // The select frame has 7 bytes, so the status request starts 7 byte times after t.
    Append(expected, StatusRequestAfter(expected.back()));
    EXPECT_EQ(h.FramesSince(t), expected);
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
    EXPECT_EQ(SelectedMemoryItem(), step.shown);
  }
}

TEST_F(MemorySelectTest, UpFromNoSelectionGivesChannelOne) {
  const Micros t = h.Now();
  h.Press("U");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t).front(), Frame(t, SelectFrame("01")));
  EXPECT_EQ(SelectedMemoryItem(), " SELECTED MEMORY -> 1");
}

TEST_F(MemorySelectTest, AsksForTheChannelOnRow20) {
  h.Press("s");
  EXPECT_EQ(h.RowText(19).substr(0, 59), "");
  EXPECT_EQ(h.RowText(20), "MEMORY CHANNEL?");
  // The prompt's 15 characters and one blank put the cursor on column 17, counted from 1.
  EXPECT_EQ(h.Cursor(), (CursorPosition{20, 17}));
}

TEST_F(MemorySelectTest, AcceptedAnswersSelectTheirChannelAndReadTheStatus) {
  struct Accepted {
    const char* answer;
    const char* channelByte;
    const char* shown;
  };
  // A number is read from the front of the answer, so 12ab gives 12, and blanks around it do not
  // matter. 5.0 passes because its value is whole.
  const Accepted cases[] = {
      {"7", "07", " SELECTED MEMORY -> 7"},       {"10", "10", " SELECTED MEMORY -> 10"},
      {"45", "45", " SELECTED MEMORY -> 45"},     {"99", "99", " SELECTED MEMORY -> 99"},
      {"1", "01", " SELECTED MEMORY -> 1"},       {"12ab", "12", " SELECTED MEMORY -> 12"},
      {"  33  ", "33", " SELECTED MEMORY -> 33"}, {"5.0", "05", " SELECTED MEMORY -> 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const Micros t = h.Now();
    SelectWith(c.answer);
    h.AdvanceSeconds(1);
    Frames expected{Frame(t, SelectFrame(c.channelByte))};
    Append(expected, StatusRequestAfter(expected.back()));
    EXPECT_EQ(h.FramesSince(t), expected);
    // One click is for S and one for the answer.
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), KeyClickAt(t)}));
    EXPECT_EQ(SelectedMemoryItem(), c.shown);
  }
}

// Fractions are refused like out-of-range numbers, so the channel byte always
// holds the channel typed.
TEST_F(MemorySelectTest, RefusedAnswersBuzzAndAskAgainUntilAnEmptyLineLeaves) {
  // Here 0 is refused and does not leave the prompt, and ab, with no digits in front, buzzes like
  // a number out of range.
  const char* const refused[] = {"0", "100", "ab", "-3", "5.5", "0.5", "99.01", "1e9"};
  const Micros t = h.Now();
  h.Press("s");
  Sounds expectedSounds{KeyClickAt(t)};
  for (const char* answer : refused) {
    SCOPED_TRACE(answer);
    Enter(answer);
    // A refused answer first clicks like an accepted one and then buzzes; the comparison keeps
    // that order.
    expectedSounds.push_back(KeyClickAt(t));
    expectedSounds.push_back(ErrorBuzzAt(t));
    // The window cleared and the prompt alone again.
    EXPECT_EQ(h.RowText(20), "MEMORY CHANNEL?");
    EXPECT_EQ(h.RowText(21), "");
  }
  Enter("");
  h.AdvanceSeconds(1);
  EXPECT_TRUE(h.FramesSince(t).empty());
  EXPECT_EQ(h.SoundsSince(t), expectedSounds);
  // Still no channel selected.
  EXPECT_EQ(StatusLine(), " VFO FREQ -> 145.525 MHz          MODE -> FM");
}

TEST_F(MemorySelectTest, EmptyLineLeavesWithoutAFrameOrASound) {
  // A channel is selected first, so that leaving without a choice can be seen to keep it.
  SelectWith("7");
  h.AdvanceSeconds(1);
  for (const char* empty : {"", "   "}) {
    SCOPED_TRACE(std::string("[") + empty + "]");
    const Micros t = h.Now();
    SelectWith(empty);
    h.AdvanceSeconds(1);
    EXPECT_TRUE(h.FramesSince(t).empty());
    // The only click is the one for S: a line of blanks counts as empty and adds none.
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
    EXPECT_EQ(SelectedMemoryItem(), " SELECTED MEMORY -> 7");
  }
}

TEST_F(MemorySelectTest, SelectingAFilledChannelShowsWhatTheReceiverReadsBack) {
  // The channel is filled in the receiver directly, so the session can learn its frequency and
  // mode only from the status request after the select.
  h.receiver().SetChannel(12, {true, 146'520'000, {0x05, 0x02}});
  SelectWith("12");
  h.AdvanceSeconds(1);
  EXPECT_EQ(StatusLine(),
            " VFO FREQ -> 146.52 MHz           MODE -> FMn            SELECTED MEMORY -> 12");
  EXPECT_EQ(h.receiver().selectedChannel(), 12);
}

TEST_F(MemorySelectTest, WithStatusCheckingDisabledSendOneFrameAndBlankFrequencyAndMode) {
  DisableStatusChecking();
  // Something the panel would show, so the blanking can be seen.
  h.Press("m");
  h.Press("a");
  h.AdvanceSeconds(1);
  // An assertion that stops the test, because the blanking checked below would prove nothing if no
  // mode were shown here.
  ASSERT_EQ(StatusLine().substr(33), " MODE -> AM");
  struct Step {
    const char* keys;  // the command and its answer
    const char* channelByte;
    const char* shown;
  };
  const Step steps[] = {{"s7\r", "07", " SELECTED MEMORY -> 7"},
                        {"U", "08", " SELECTED MEMORY -> 8"},
                        {"D", "07", " SELECTED MEMORY -> 7"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    const Micros t = h.Now();
    // U and D count on from the channel typed in the first step, although nothing is read back
    // from the receiver.
    h.Type(step.keys);
    h.AdvanceSeconds(1);
    EXPECT_EQ(h.FramesSince(t), (Frames{Frame(t, SelectFrame(step.channelByte))}));
    EXPECT_EQ(h.RowText(19).substr(27, 26), " STATUS CHECKING DISABLED ");
    // The new channel's frequency and mode are not read, so their 56 columns must be blank and not
    // keep the AM shown before.
    EXPECT_EQ(StatusLine(), std::string(56, ' ') + step.shown);
  }
}

}  // namespace
}  // namespace civ::test
