// The directory screen as the operator sees it: the page in either colour
// scheme, paging with the menu, tuning to an entry and Q back to the main
// screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "directory/directory_session.h"
#include "model/number_text.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Twelve stations in slots 1 to 12, slot 11 without one.
std::string TwelveSlots() {
  // The count comes first and the loop writes as many rows, since a file with fewer rows than its
  // count ends the start-up. The bare ",," row keeps slot 11 in its place, so STATION 12 is still
  // entry 12.
  std::string file = " 12 \r\n";
  for (int n = 1; n <= 12; ++n)
    file += n == 11 ? ",,\r\n" : "STATION " + std::to_string(n) + ",145.5,FM\r\n";
  return file;
}

// The list and title values are text-mode attributes, background in the high digit and foreground
// in the low one: 0x17 is light grey on blue, 0x70 black on light grey.
struct SchemeCase {
  const char* name;
  std::string_view settings;
  std::uint8_t list;
  std::uint8_t title;
  int border;
};

class DirectoryScheme : public DirectorySession, public testing::WithParamInterface<SchemeCase> {};

// The title is 27 characters from column 25, so it ends at column 51 and column 52 must already
// carry the list's attribute. Entries run down rows 3 to 22 on the left and go on at the right, so
// row 22 shows 20 and 40. A slot without a station shows just its number.
TEST_P(DirectoryScheme, PageFillsTheWholeScreenWithTheMenuOnRow25) {
  StartWith(kThreeSlots, GetParam().settings);
  OpenDirectory();
  EXPECT_EQ(h.Row(1).substr(24, 27), " *** STATION DIRECTORY *** ");
  EXPECT_EQ(h.Attribute(1, 25), GetParam().title);
  EXPECT_EQ(h.Attribute(1, 51), GetParam().title);
  EXPECT_EQ(h.Attribute(1, 52), GetParam().list);
  EXPECT_EQ(h.RowText(2), "");
  EXPECT_EQ(h.RowText(3), ListRow(" 1 ISS VOICE", " 21"));
  EXPECT_EQ(h.RowText(4), ListRow(" 2", " 22"));
  EXPECT_EQ(h.RowText(5), ListRow(" 3 JFK ATIS", " 23"));
  EXPECT_EQ(h.RowText(22), ListRow(" 20", " 40"));
  EXPECT_EQ(h.RowText(23), "");
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
  // The prompt is 77 characters long, so the cursor waits right behind it.
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 78}));
  // The sample takes blank rows and filled ones, both edges of the screen, and columns 39 and 40,
  // on either side of where the right-hand entry begins.
  for (int row : {2, 3, 12, 24, 25})
    for (int column : {1, 39, 40, 80}) EXPECT_EQ(h.Attribute(row, column), GetParam().list);
  EXPECT_EQ(h.screen().border(), GetParam().border);
  EXPECT_EQ(h.screen().windowTop(), 1) << "the whole screen is the text area";
  EXPECT_EQ(h.screen().windowBottom(), 25);
}

INSTANTIATE_TEST_SUITE_P(Displays, DirectoryScheme,
                         testing::Values(SchemeCase{"Colour", kDefaultSettings, 0x17, 0x34, 1},
                                         SchemeCase{"Monochrome", kMonochromeSettings, 0x07, 0x70,
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

class DirectoryScreen : public DirectorySession {};

TEST_F(DirectoryScreen, SamplePageGolden) {
  // Binary mode keeps the CR LF line ends as they stand on disk, even on a platform that would
  // translate them.
  std::ifstream in(std::string(CIV_SOURCE_DIR) + "/data/R7000.DIR", std::ios::binary);
  std::ostringstream sample;
  sample << in.rdbuf();
  StartWith(sample.str());
  OpenDirectory();
  h.ExpectScreenMatches("directory_colour");
}

TEST_F(DirectoryScreen, EnterTwelveTimesShowsEveryPageAndThenTheFirstAgain) {
  StartWith(kThreeSlots);
  OpenDirectory();
  // Forty entries to a page make 12 pages of the 480 slots: the eleventh ENTER shows 441 to 480,
  // and the twelfth, after the loop, comes round to 1. The file has only three stations, so paging
  // follows the slots and not the count.
  for (int page = 1; page < 12; ++page) {
    Answer("");
    ASSERT_EQ(FirstShown(), 1 + 40 * page);
    EXPECT_EQ(h.RowText(22), ListRow(NumberText(static_cast<float>(40 * page + 20)),
                                     NumberText(static_cast<float>(40 * page + 40))));
  }
  Answer("");
  EXPECT_EQ(FirstShown(), 1);
  EXPECT_THAT(h.FramesSince(0).size(), 2u) << "only the start-up's status request";
}

TEST_F(DirectoryScreen, AnswersNamingNoListedEntryTurnThePageSilently) {
  StartWith(TwelveSlots());
  OpenDirectory();
  const Micros t = h.Now();
  // Sounds are told apart by their number, not their time, so that any sound the opening made at
  // this same moment stays out of the comparison.
  const std::size_t sounds = h.sounds().size();
  int expected = 1;
  // Four numbers outside 1 to 480, then texts that are none of the menu's letters, and last a
  // quoted empty text. Each turns one page, so the eight answers lead from entry 1 to entry 321.
  for (const char* answer : {"0", "481", "500", "-3", "X", "EDIT", "QUIT", "\"\""}) {
    Answer(answer);
    expected = expected == 441 ? 1 : expected + 40;
    EXPECT_EQ(FirstShown(), expected) << answer;
    EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt) << answer;
  }
  EXPECT_THAT(h.FramesSince(t), IsEmpty());
  // Each answer clicks; no buzz for any of them.
  EXPECT_EQ(SoundsFrom(sounds), std::vector<Sound>(8, KeyClickAt(t)));
}

TEST_F(DirectoryScreen, CommaAtTheMenuIsRedoFromStart) {
  StartWith(TwelveSlots());
  OpenDirectory();
  const Micros t = h.Now();
  Answer("1,2");
  // The page scrolls up under the two lines, as the whole screen is the
  // text area.
  EXPECT_EQ(h.RowText(24), "Redo from start");
  EXPECT_EQ(h.RowText(25), "?");
  // The question is still open after the refused line, so this answer is taken without a new menu
  // and tunes entry 12.
  Answer("12");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(t), ElementsAre(Frame(t, "FE FE 08 02 05 00 00 50 45 01 FD"),
                                            Frame(t + 200'000, "FE FE 08 02 06 05 FD")));
}

// A number inside the menu's range that cannot be tuned leaves the page alone, where one outside
// it would turn the page: 13 and 480 lie past the count of 12, and slot 11 has no frequency. The
// second after each answer gives a late frame time to show.
TEST_F(DirectoryScreen, NumberTunesOnlyAnEntryWithinTheCountThatHasAFrequency) {
  StartWith(TwelveSlots());
  OpenDirectory();
  const Micros t = h.Now();
  // 0.5 is a number of the menu's range whose whole part names no entry.
  for (const char* answer : {"13", "11", "480", "0.5"}) {
    Answer(answer);
    h.AdvanceSeconds(1);
    EXPECT_THAT(h.FramesSince(t), IsEmpty()) << answer;
    EXPECT_EQ(FirstShown(), 1) << answer << ": the page stays";
    EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt) << answer;
  }
  const Micros tune = h.Now();
  Answer("2.9");  // the whole part names the entry
  // The clock has not moved since ENTER, so only the frequency frame is out. The typed 2.9 stands
  // behind the prompt until the mode frame goes 0.2 s later and the menu is written afresh.
  EXPECT_THAT(h.FramesSince(tune), ElementsAre(Frame(tune, "FE FE 08 02 05 00 00 50 45 01 FD")));
  EXPECT_EQ(h.Row(25).substr(77, 3), "2.9") << "the menu comes again after the mode frame";
  h.Advance(200'000);
  EXPECT_THAT(h.FramesSince(tune), ElementsAre(Frame(tune, "FE FE 08 02 05 00 00 50 45 01 FD"),
                                               Frame(tune + 200'000, "FE FE 08 02 06 05 FD")));
  EXPECT_EQ(h.Row(25), std::string(kMenuPrompt) + "   ");
  h.AdvanceSeconds(5);
  EXPECT_EQ(h.FramesSince(tune).size(), 2u) << "no status request while the directory is open";
  EXPECT_EQ(h.RowText(3).substr(0, 12), " 1 STATION 1");
}

struct TuneCase {
  const char* mode;
  const char* frequency;
  std::vector<const char*> frames;  // the second 0.2 s after the first
  const char* panel;                // status line with status checking off
};

class TuneToEntryFrames : public DirectorySession, public testing::WithParamInterface<TuneCase> {
 protected:
  // A directory of one slot, so that answer 1 names the entry under test; the FMN case gives the
  // row "A,0145.500,FMN".
  void StartWithTheEntry() {
    StartWith(std::string(" 1 \r\nA,") + GetParam().frequency + "," + GetParam().mode + "\r\n");
  }
};

TEST_P(TuneToEntryFrames, FrequencyThenTheModeOfItsDirectoryForm) {
  StartWithTheEntry();
  OpenDirectory();
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  Answer("1");
  h.AdvanceSeconds(1);
  Frames expected;
  // Two frames are expected at t and t + 200,000 microseconds. With an empty list the loop adds
  // nothing, and the comparison then demands that no frame was sent.
  for (std::size_t i = 0; i < GetParam().frames.size(); ++i)
    expected.push_back(Frame(t + static_cast<Micros>(i) * 200'000, GetParam().frames[i]));
  EXPECT_EQ(h.FramesSince(t), expected);
  // An entry with nothing to send is refused like a typed answer.
  std::vector<Sound> heard{KeyClickAt(t)};
  if (expected.empty()) heard.push_back(ErrorBuzzAt(t));
  EXPECT_EQ(SoundsFrom(sounds), heard);
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
}

// Without a status read the panel can only repeat what the file holds, so 0145.500 keeps its outer
// zeros. The frames are counted from before the tuning to after Q, so a request made by Q would
// show as one too many.
TEST_P(TuneToEntryFrames, WithStatusCheckingOffThePanelShowsTheStoredTexts) {
  StartWithTheEntry();
  h.Press("#");
  OpenDirectory();
  const Micros t = h.Now();
  Answer("1");
  h.AdvanceSeconds(1);
  Answer("Q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t).size(), GetParam().frames.size()) << "Q asks nothing";
  EXPECT_EQ(h.RowText(25), GetParam().panel);
}

// A frequency frame carries the hertz as ten digits in pairs, lowest pair first: 128.725 MHz is
// 0128725000, sent as 00 50 72 28 01. The texts 145.5 and 0145.500 are the same number of hertz
// and so give the same frame.
INSTANTIATE_TEST_SUITE_P(
    Modes, TuneToEntryFrames,
    testing::Values(TuneCase{"FM",
                             "145.5",
                             {"FE FE 08 02 05 00 00 50 45 01 FD", "FE FE 08 02 06 05 FD"},
                             " VFO FREQ ->145.5 MHz             MODE -> FM"},
                    TuneCase{"FMN",
                             "0145.500",
                             {"FE FE 08 02 05 00 00 50 45 01 FD", "FE FE 08 02 06 05 02 FD"},
                             " VFO FREQ ->0145.500 MHz          MODE -> FMN"},
                    TuneCase{"AM",
                             "128.725",
                             {"FE FE 08 02 05 00 50 72 28 01 FD", "FE FE 08 02 06 02 FD"},
                             " VFO FREQ ->128.725 MHz           MODE -> AM"},
                    TuneCase{"SSB",
                             "999.999",
                             {"FE FE 08 02 05 00 90 99 99 09 FD", "FE FE 08 02 06 05 00 FD"},
                             " VFO FREQ ->999.999 MHz           MODE -> SSB"},
                    // A hand-made mode text names no mode the receiver knows: the
                    // frequency alone is sent.
                    TuneCase{"fm",
                             "145.5",
                             {"FE FE 08 02 05 00 00 50 45 01 FD"},
                             " VFO FREQ ->145.5 MHz             MODE -> fm"},
                    // Finer than a hertz, which the five BCD bytes cannot hold
                    // (only a hand-made file holds it): no frame at all, not
                    // even the mode's, and the panel keeps what it showed:
                    // nothing, since "#" emptied it.
                    TuneCase{"AM", "145.1234567", {}, ""}),
    [](const auto& info) {
      // GoogleTest wants a different name for each case of a suite. AM stands in the table twice,
      // so the case without frames is named for its frequency instead.
      std::string name = info.param.mode;
      if (info.param.frames.empty()) return std::string("FinerThanAHertz");
      return name == "fm" ? std::string("LowerCaseFm") : name;
    });

TEST_F(DirectoryScreen, QuitWithoutAnEditLeavesTheFileAloneAndReadsTheReceiver) {
  StartWith(kThreeSlots);
  const std::string mainRow1 = h.Row(1);
  const std::string mainRow18 = h.Row(18);
  OpenDirectory();
  Answer("1");
  h.AdvanceSeconds(1);
  // The receiver is moved behind the controller's back, away from entry 1's 145.8 MHz, so 433.5 on
  // the panel shows that Q read it afresh.
  h.receiver().SetHertz(433'500'000);
  const Micros t = h.Now();
  Answer("q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), 0);
  EXPECT_EQ(h.files().ReadCount("R7000.DIR"), 1) << "read once, at the start-up";
  EXPECT_THAT(h.FramesSince(t), ElementsAre(Frame(t, "FE FE 08 02 03 FD"),
                                            Frame(t + kAnsweredRead, "FE FE 08 02 04 FD")));
  EXPECT_EQ(h.Row(1), mainRow1);
  EXPECT_EQ(h.Row(18), mainRow18);
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 433.5 MHz  ");
  // The directory had made all 25 rows the text area and set its own border and colours. All three
  // must be put back, or later text would scroll the main screen's upper rows and keep the page's
  // look.
  EXPECT_EQ(h.screen().windowTop(), 19);
  EXPECT_EQ(h.screen().border(), 0);
  EXPECT_EQ(h.screen().attribute(), 0x07);

  // Back at the command loop, which takes keys again.
  h.Press("t");
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
}

}  // namespace
}  // namespace civ::test
