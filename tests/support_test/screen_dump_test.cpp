#include "support/screen_dump.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "screen/screen_image.h"
#include "support/default_files.h"
#include "support/hex.h"
#include "support/in_memory_files.h"
#include "support/pc_glyphs.h"

namespace civ::test {
namespace {

TEST(HexTest, ReadsPairsWithOrWithoutBlanksAndRefusesTypos) {
  EXPECT_EQ(Hex("FE FE 08 02 03 FD"), (Bytes{0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD}));
  EXPECT_EQ(Hex("fefd"), (Bytes{0xFE, 0xFD}));
  EXPECT_EQ(Hex(""), Bytes{});
  // An odd digit count, a lone digit after a blank, a letter beyond F and a foreign separator must
  // each throw, so a mistyped frame in a test cannot pass as a shorter one.
  for (const char* typo : {"F", "FE F", "FG", "FE-FD"}) {
    EXPECT_THROW(Hex(typo), std::invalid_argument) << typo;
  }
  EXPECT_EQ(ToHex(Hex("00 0a FF")), "00 0A FF");
}

TEST(PcGlyphTest, ShowsTheLinesAndSymbolsOfThePcCharacterSet) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x00, " "},      {0x41, "A"},      {0x01, "\u263A"}, {0x7F, "\u2302"}, {0xB3, "\u2502"},
      {0xC4, "\u2500"}, {0xC9, "\u2554"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
  };
  // The cast prints the code as a number; a uint8_t would be streamed as a character.
  for (const auto& [code, glyph] : cases) EXPECT_EQ(PcGlyph(code), glyph) << int(code);
}

TEST(ScreenDumpTest, ShowsGlyphsAttributeRunsCursorAndBorder) {
  TextAdapter screen;
  screen.SetColours(0, 7);
  screen.Locate(25, 1);
  screen.WriteGlyphs(" VFO");
  screen.SetColours(7, 0);
  screen.Locate(1, 79);
  screen.PutGlyph(0xC4);
  screen.SetBorder(1);
  // The cursor is placed last because writing moves it, and the dump ends with its position.
  screen.Locate(19, 1);

  const std::string dump = ScreenDump(screen);
  EXPECT_NE(dump.find("01 |" + std::string(78, ' ') + "\u2500 |\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("25 | VFO" + std::string(76, ' ') + "|\n"), std::string::npos) << dump;
  // Attributes are listed as runs of value and length: four cells of 0x70 under " VFO", then 76 of
  // 0x07. Row 1 was written in 7 on 0, the same as the blank cells, so it stays one run of 80.
  EXPECT_NE(dump.find("\n25 70x4 07x76\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n01 07x80\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.substr(dump.size() - 21), "cursor 19,1 border 1\n");
}

TEST(ScreenDumpTest, AMissingGoldenFileFailsAndShowsTheScreen) {
  // In update mode a missing golden file is written rather than reported, which would leave a
  // stray file behind.
  if (const char* update = std::getenv("CIV_UPDATE_GOLDEN"); update && std::string(update) == "1")
    GTEST_SKIP() << "would write the file";
  TextAdapter screen;
  EXPECT_NONFATAL_FAILURE(ExpectScreenMatches(screen, "no_such_golden_screen"), "no golden screen");
}

TEST(DefaultFilesTest, StandInImagesAreFullScreensThatTheLoaderAccepts) {
  const std::string bytes = MakeScreenImage(kMonochromeSegment, {"MAIN", "", "row three"}, 0x70);
  // Seven header bytes and 80 x 25 cells of two bytes each: 7 + 4000 = 4007.
  ASSERT_EQ(bytes.size(), 4007u);
  // After the FD mark come segment, offset and length, low byte first: 00 B0 is 0xB000, 00 00 is
  // offset 0 and A0 0F is 0x0FA0, or 4000.
  EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 7)), "FD 00 B0 00 00 A0 0F");
  const ScreenImage image = ParseScreenImage(bytes, "SC2M7000.SCR");
  EXPECT_EQ(image.segment, 0xB000);
  EXPECT_EQ(image.cells.size(), 4000u);
  EXPECT_EQ(image.cells[0], 'M');
  EXPECT_EQ(image.cells[1], 0x70);
  // A row takes 160 bytes, a character and an attribute for each column, so 2 * 160 is the first
  // character of the third row.
  EXPECT_EQ(image.cells[2 * 160], 'r');
}

TEST(DefaultFilesTest, TheSettingsAreTheTwentyOneBytesOfTheUsualSetUp) {
  InMemoryFiles files;
  PutDefaultFiles(files);
  EXPECT_EQ(files.Get("R7000.PIF"), " 1 , 2 , 1 , 1 , 3 \r\n");
  EXPECT_EQ(files.Get("R7000.PIF").size(), 21u);
  EXPECT_EQ(files.Get("R7000.DIR"), " 0 \r\n");
  for (const char* name : {"SC1C7000.SCR", "SC2C7000.SCR", "SC1M7000.SCR", "SC2M7000.SCR"})
    EXPECT_TRUE(files.Exists(name)) << name;
}

}  // namespace
}  // namespace civ::test
