// The command loop: keys read without echo, dispatched by the command table,
// the text window cleared after every key, the panel redrawn; and the exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CommandLoop : public CommandSession {
 protected:
  // Row returns the full 80 columns, so a cleared row equals 80 blanks; RowText leaves off
  // trailing blanks.
  std::string Blank() const { return std::string(80, ' '); }
};

TEST_F(CommandLoop, LowerCaseLetterRunsTheCommandWithAClick) {
  const Micros at = h.Now();
  h.Press("v");
  h.AdvanceSeconds(1);
  // The command sends the two reads of a status request, the second once the first has had its
  // answer time.
  EXPECT_THAT(h.FramesSince(at), ElementsAre(Frame(at, "FE FE 08 02 03 FD"),
                                             Frame(at + kAnsweredRead, "FE FE 08 02 04 FD")));
  EXPECT_THAT(h.SoundsSince(at), ElementsAre(Sound{at, 2500, 1, false}));
}

TEST_F(CommandLoop, KeyThatIsNoCommandClearsTheWindowAndNothingElse) {
  for (const Key& key : {keys::Extended(keys::kUp), keys::Extended(keys::kF1), Key{"\r"},
                         Key{"\x1b"}, Key{"x"}, Key{"1"}, keys::Extended(59)}) {
    h.screen().Locate(22, 5);
    h.screen().WriteGlyphs("left over");
    // Taken before the idle wait, so the checks for frames and sounds cover both the wait and the
    // key.
    const Micros at = h.Now();
    h.AdvanceSeconds(2);
    EXPECT_EQ(h.RowText(22), "    left over") << "no key: the window is not cleared";
    h.Press(key);
    h.AdvanceSeconds(0.5);
    EXPECT_EQ(h.Row(22), Blank());
    EXPECT_THAT(h.FramesSince(at), IsEmpty());
    EXPECT_THAT(h.SoundsSince(at), IsEmpty());
  }
}

TEST_F(CommandLoop, StatusLineShowsItemsInReverseColoursAtTheirColumns) {
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
  // Columns count from 1. The frequency item is 24 characters long but reversed through column 25,
  // and the mode item fills 34 to 46. The tested columns sit on both sides of each edge.
  for (int column : {1, 25, 34, 46}) EXPECT_EQ(h.Attribute(25, column), 0x70) << column;
  for (int column : {26, 33, 47, 57, 80}) EXPECT_EQ(h.Attribute(25, column), 0x07) << column;
  EXPECT_EQ(h.screen().attribute(), 0x07) << "normal colours left in force";
}

TEST_F(CommandLoop, KeyBeepsOffSilencesTheClickOnly) {
  // A separate harness is needed because the settings must be in place before the start. The
  // fourth item, 0 here, turns the click off.
  Harness quiet;
  quiet.files().Put("R7000.PIF", " 1 , 2 , 1 , 0 , 3 \r\n");
  StartAtCommandLoop(quiet);
  const Micros at = quiet.Now();
  quiet.Press("V");
  quiet.AdvanceSeconds(1);
  EXPECT_THAT(quiet.SoundsSince(at), IsEmpty());
  EXPECT_EQ(quiet.FramesSince(at).size(), 2u);
  quiet.Type("f1\r");  // not a frequency in range: the buzz sounds all the same
  quiet.AdvanceSeconds(1);
  // Typing takes no virtual time, so the buzz is stamped one second before now. It is the sole
  // sound since the first key, so F gave no click either.
  EXPECT_THAT(quiet.SoundsSince(at), ElementsAre(Sound{quiet.Now() - 1'000'000, 50, 5, false}));
}

TEST_F(CommandLoop, ExitAsksAndAnyKeyButYGoesBackSilently) {
  for (const Key& key : {Key{"n"}, Key{"\x1b"}, Key{"\r"}, keys::Extended(keys::kDown)}) {
    h.Press("E");
    h.AdvanceSeconds(0.5);
    EXPECT_EQ(h.RowText(20), "ARE YOU SURE (Y/N) ?");
    EXPECT_EQ(h.Cursor(), (CursorPosition{21, 1}));
    // Taken after E has been handled, so that key's own click does not count against the answer.
    const Micros at = h.Now();
    h.Press(key);
    h.AdvanceSeconds(0.5);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.Row(20), Blank());
    EXPECT_THAT(h.SoundsSince(at), IsEmpty()) << "the answer gives no click";
    // The panel is drawn again, which leaves the loop ready for the next round's E.
    EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
  }
}

TEST_F(CommandLoop, YesEndsWithStatusZeroAndAPlainGreyScreen) {
  h.Press("e");
  h.AdvanceSeconds(0.5);
  const Micros at = h.Now();
  h.Press("y");
  h.AdvanceSeconds(0.5);
  ASSERT_TRUE(h.exited());
  EXPECT_EQ(h.exitStatus(), 0);
  EXPECT_THAT(h.SoundsSince(at), IsEmpty());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(h.Row(row), Blank()) << row;
    // ASSERT stops at the first wrong cell; otherwise a bad screen could report up to 2000
    // failures.
    for (int column = 1; column <= 80; ++column) ASSERT_EQ(h.Attribute(row, column), 0x07);
  }
  EXPECT_EQ(h.screen().border(), 0);
  EXPECT_EQ(h.Cursor(), (CursorPosition{1, 1}));
  EXPECT_FALSE(h.ports().IsOpen(1)) << "the serial port is closed at the end";
}

}  // namespace
}  // namespace civ::test
