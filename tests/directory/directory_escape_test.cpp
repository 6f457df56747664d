// ESC at the questions of L, B and E goes back to the directory menu with
// nothing sent and nothing changed, and says so on row 24 until the menu's
// next answer; a load or a block that ran shows the menu only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directory/directory_session.h"
#include "platform/key_codes.h"
#include "support/case_name.h"

namespace civ::test {
namespace {

using testing::IsEmpty;

const Key kEsc{keys::kEscape};

struct EscapeCase {
  std::string what;
  std::string command;
  std::vector<std::string> answersBefore;  // each ended with ENTER
  std::string notice;                      // row 24 afterwards
  bool pageKept = true;                    // "Redo from start" scrolls the whole screen
};

class DirectoryEscape : public DirectorySession, public testing::WithParamInterface<EscapeCase> {};

TEST_P(DirectoryEscape, GoesBackToTheMenuWithNothingSentOrChanged) {
  const EscapeCase& c = GetParam();
  StartWith(kThreeSlots);
  OpenDirectory();
  Answer("");  // the second page, which the menu keeps
  const Micros t = h.Now();
  Answer(c.command);
  for (const std::string& answer : c.answersBefore) Answer(answer);
  const std::size_t sounds = h.sounds().size();
  h.Press(kEsc);
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
  EXPECT_EQ(h.RowText(24), c.notice);
  if (c.pageKept) {
    EXPECT_EQ(FirstShown(), 41);
  }
  EXPECT_THAT(SoundsFrom(sounds), IsEmpty()) << "ESC neither buzzes nor clicks";
  h.AdvanceSeconds(5);
  EXPECT_THAT(h.FramesSince(t), IsEmpty());

  // The notice goes with the next answer; Q writes no file for a given-up edit.
  Answer("Q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), 0);
  EXPECT_EQ(DirectoryFile(), kThreeSlots);
}

INSTANTIATE_TEST_SUITE_P(
    EachQuestion, DirectoryEscape,
    testing::Values(
        EscapeCase{"LEntry", "L", {}, "LOAD LEFT, NOTHING SENT"},
        EscapeCase{"LChannel", "L", {"3"}, "LOAD LEFT, NOTHING SENT"},
        EscapeCase{"LAfterRefusal", "L", {"3", "100"}, "LOAD LEFT, NOTHING SENT"},
        EscapeCase{"LAfterRedo", "L", {"abc"}, "LOAD LEFT, NOTHING SENT", false},
        EscapeCase{"BFirst", "B", {}, "BLOCK LOAD LEFT, NOTHING SENT"},
        EscapeCase{"BLast", "B", {"1"}, "BLOCK LOAD LEFT, NOTHING SENT"},
        // 99 entries above the first: no channel fits, only ESC leaves.
        EscapeCase{"BNoChannelFits", "B", {"1", "101", "1"}, "BLOCK LOAD LEFT, NOTHING SENT"},
        EscapeCase{"ENumber", "E", {}, "EDIT LEFT, NOTHING CHANGED"},
        EscapeCase{"EName", "E", {"2"}, "EDIT LEFT, NOTHING CHANGED"},
        EscapeCase{"EFrequency", "E", {"1", "NEW NAME"}, "EDIT LEFT, NOTHING CHANGED"},
        EscapeCase{"EMode", "E", {"5", "NEW NAME", "145.5"}, "EDIT LEFT, NOTHING CHANGED"}),
    NamedByWhat{});

TEST_F(DirectorySession, EditLeftAtItsModeKeepsTheSlotAsItWas) {
  StartWith(kThreeSlots);
  OpenDirectory();
  Answer("E");
  Answer("1");
  Answer("OTHER");
  Answer("146.52");
  h.Press(kEsc);
  EXPECT_EQ(h.RowText(3), ListRow(" 1 ISS VOICE", " 21"));
  Answer("1");  // still tunes to the old frequency
  h.AdvanceSeconds(1);
  ASSERT_FALSE(h.frames().empty());
  EXPECT_EQ(h.frames().back().bytes, Hex("FE FE 08 02 06 05 02 FD"));
}

TEST_F(DirectorySession, EscapeAfterTheFirstKeyIsIgnoredLikeAnyControlKey) {
  StartWith(kThreeSlots);
  OpenDirectory();
  Answer("L");
  h.Type("3");
  h.Press(kEsc);
  Answer("");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("MEMORY TO LOAD?"));
}

struct LoadedCase {
  std::string what;
  std::string command;
  std::vector<std::string> answers;  // each ended with ENTER
  std::string keysAfter;             // pressed at once after the last answer
  std::string golden;                // the whole screen afterwards; empty: not compared
};

class DirectoryLoaded : public DirectorySession, public testing::WithParamInterface<LoadedCase> {};

// Loads that ran, halted or not, leave row 24 as the page left it.
TEST_P(DirectoryLoaded, ShowsTheMenuOnly) {
  const LoadedCase& c = GetParam();
  StartWith(kThreeSlots);
  OpenDirectory();
  Answer(c.command);
  for (const std::string& answer : c.answers) Answer(answer);
  h.Type(c.keysAfter);
  h.AdvanceSeconds(10);
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
  EXPECT_EQ(h.RowText(24), "");
  if (!c.golden.empty()) h.ExpectScreenMatches(c.golden);
}

// ESC typed with the ENTER is taken at the first entry's turn.
INSTANTIATE_TEST_SUITE_P(
    LoadsAndBlocks, DirectoryLoaded,
    testing::Values(LoadedCase{"One", "L", {"3", "12"}, "", "directory_after_load"},
                    LoadedCase{"Block", "B", {"1", "3", "7"}, "", "directory_after_block"},
                    LoadedCase{"BlockOfOne", "B", {"2", "2", "99"}, "", ""},
                    LoadedCase{"BlockHaltedBeforeItsFirst", "B", {"1", "3"}, "7\r\x1b", ""}),
    NamedByWhat{});

}  // namespace
}  // namespace civ::test
