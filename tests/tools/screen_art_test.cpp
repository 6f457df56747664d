/*
 * Checks the art parser and the image encoder through their public functions, without touching the
 * disk. A single valid source, built as a list of lines, serves both directions: joined unchanged
 * it must parse and yield the expected cell bytes for both palettes, and with one edit applied it
 * must be refused. Since the expected messages carry line numbers, adding or removing a line in
 * that source shifts many of them at once. The encoder is tested on its own with made-up cells.
 */
#include "tools/screen_art.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace civ::art {
namespace {

// A small valid source with its line numbers fixed, so that each fault below
// can name the line it must be reported on.
//   1 comment, 2 [text], 3-27 rows, 28 blank, 29 [map], 30-54 rows,
//   55 [colour], 56-58 legend, 59 blank, 60 [mono], 61-63 legend.
std::vector<std::string> GoodLines() {
  std::vector<std::string> lines = {"# test art", "[text]"};
  // Nine glyphs of three UTF-8 bytes each plus 71 blanks: 80 characters but 98 bytes, so a reader
  // that measured rows in bytes would refuse it.
  lines.push_back("╔═╗░▒▓█▀▄" + std::string(71, ' '));
  lines.push_back("#[ rows are data, not comments or headers" + std::string(39, '.'));
  for (int row = 2; row < kRows; ++row) lines.push_back(std::string(kColumns, 'x'));
  lines.push_back("");
  lines.push_back("[map]");
  // Key 'b' covers cells 0 to 2 and 'a' the rest of the row, so a change of attribute falls
  // between cells 2 and 3.
  lines.push_back("bbb" + std::string(kColumns - 3, 'a'));
  lines.push_back("c" + std::string(kColumns - 1, 'a'));
  for (int row = 2; row < kRows; ++row) lines.push_back(std::string(kColumns, 'a'));
  lines.push_back("[colour]");
  // The three legend lines differ on purpose: a trailing comment, no blanks around '=', and
  // lowercase hex digits must all be accepted.
  lines.push_back("a = 0x1F   # white on blue");
  lines.push_back("b=0x30");
  lines.push_back("c = 0xce");
  lines.push_back("");
  lines.push_back("[mono]");
  lines.push_back("a = 0x07");
  lines.push_back("b = 0x70");
  lines.push_back("c = 0x8F   # bright, blinking");
  return lines;
}

// The last line gets its terminator too; the reader stops once no text is left, so this adds no
// extra line to the count.
std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(ScreenArt, GoodSourceGivesBothImages) {
  struct Variant {
    const char* label;
    const char* start;
    const char* end;
  };
  // With CRLF, a '\r' left on a row would make it 81 characters; an unstripped byte order mark
  // would come before the first '#' and turn that comment into stray text.
  for (const Variant& v : {Variant{"LF", "", "\n"}, Variant{"CRLF", "", "\r\n"},
                           Variant{"byte order mark", "\xEF\xBB\xBF", "\n"}}) {
    SCOPED_TRACE(v.label);
    const ScreenArt art = ParseScreenArt(v.start + Join(GoodLines(), v.end), "t.art");
    const std::vector<std::uint8_t> colour = art.Cells(Palette::Colour);
    const std::vector<std::uint8_t> mono = art.Cells(Palette::Mono);
    // 2000 cells of two bytes each. ASSERT rather than EXPECT, because the checks below index into
    // both vectors.
    ASSERT_EQ(colour.size(), 4000u);
    ASSERT_EQ(mono.size(), 4000u);
    const std::vector<std::uint8_t> firstCells = {0xC9, 0xCD, 0xBB, 0xB0, 0xB1,
                                                  0xB2, 0xDB, 0xDF, 0xDC};
    for (std::size_t i = 0; i < firstCells.size(); ++i)
      EXPECT_EQ(colour[2 * i], firstCells[i]) << i;
    // Row 2 starts at byte 160 although row 1 took 98 bytes of source, so cells are placed by
    // character and not by source byte.
    EXPECT_EQ(colour[2 * kColumns], '#');
    EXPECT_EQ(colour[2 * kColumns + 2], '[');
    EXPECT_EQ(colour[2 * (kCells - 1)], 'x');
    // Attributes of cells 0, 3, 80 (keys b, a, c) and the last cell.
    EXPECT_EQ(colour[1], 0x30);
    // The attribute of cell n is at byte 2n + 1: cell 3 at 7, cell 80 at 161.
    EXPECT_EQ(colour[7], 0x1F);
    EXPECT_EQ(colour[2 * kColumns + 1], 0xCE);
    EXPECT_EQ(mono[1], 0x70);
    EXPECT_EQ(mono[7], 0x07);
    EXPECT_EQ(mono[2 * kColumns + 1], 0x8F);
    EXPECT_EQ(mono[2 * kCells - 1], 0x07);
    // Even offsets hold characters, which the palette must not affect; only the odd bytes may
    // differ between the images.
    for (std::size_t i = 0; i < colour.size(); i += 2) ASSERT_EQ(colour[i], mono[i]) << i;
  }
}

TEST(ScreenArt, ImageHeaderIsLittleEndian) {
  const std::vector<std::uint8_t> cells(4000, 0x20);
  // The segment's two bytes differ, so a swapped order would show. The length 4000 is 0x0FA0,
  // stored as A0 0F.
  const std::vector<std::uint8_t> image = EncodeScreenImage(0xB800, 0x2000, cells);
  ASSERT_EQ(image.size(), 4007u);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 7),
            (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x20, 0xA0, 0x0F}));
}

// One way to spoil the valid source: `edit` changes the lines in place, and `message` need only
// occur somewhere in the error text, so it may stop early.
struct Fault {
  const char* what;
  std::function<void(std::vector<std::string>&)> edit;
  const char* message;
};

// Line numbers are 1-based, indexes into the vector 0-based.
TEST(ScreenArt, RefusesFaultsNamingFileAndLine) {
  const std::vector<Fault> faults = {
      {"short row", [](auto& l) { l[3].pop_back(); },
       "t.art:4: row 2 of [text] has 79 characters; it needs 80"},
      {"long row", [](auto& l) { l[6] += "x"; }, "t.art:7: row 5 of [text] has 81 characters"},
      {"long map row", [](auto& l) { l[40] += "a"; }, "t.art:41: row 12 of [map] has 81"},
      {"empty row", [](auto& l) { l[10] = ""; }, "t.art:11: row 9 of [text] has 0 characters"},
      {"unknown glyph", [](auto& l) { l[4].replace(2, 1, "☃"); },
       "t.art:5: column 3: U+2603 is not a PC character"},
      {"tab", [](auto& l) { l[4][0] = '\t'; }, "t.art:5: column 1: U+0009 is not a PC character"},
      {"bad UTF-8", [](auto& l) { l[5][7] = '\xC3'; }, "t.art:6: column 8: not valid UTF-8"},
      {"overlong UTF-8", [](auto& l) { l[5].replace(0, 2, "\xC1\x81"); },
       "t.art:6: column 1: not valid UTF-8"},
      {"text row missing, blank line taken as row 25", [](auto& l) { l.erase(l.begin() + 8); },
       "t.art:27: row 25 of [text] has 0 characters"},
      {"map row missing", [](auto& l) { l.erase(l.begin() + 35); },
       "t.art:54: [map] has 24 rows before [colour]; it needs 25"},
      {"row too many", [](auto& l) { l[27] = std::string(80, 'x'); },
       "t.art:28: [text] already has its 25 rows"},
      {"file ends in map", [](auto& l) { l.resize(50); }, "t.art:50: [map] ends after 21 rows"},
      {"key not in either legend", [](auto& l) { l[45][79] = 'z'; },
       "t.art:46: column 80: 'z' is not in [colour]"},
      {"key only in colour", [](auto& l) { l.pop_back(); },
       "t.art:31: column 1: 'c' is not in [mono]"},
      {"blank in map", [](auto& l) { l[33][4] = ' '; },
       "t.art:34: column 5: a blank cannot be a legend key"},
      {"non-ASCII in map", [](auto& l) { l[33].replace(4, 1, "é"); },
       "t.art:34: column 5: U+00E9 cannot be a legend key"},
      {"no mono legend", [](auto& l) { l.resize(59); }, "t.art: no [mono] section"},
      {"no text", [](auto& l) { l.erase(l.begin() + 1, l.begin() + 27); },
       "t.art: no [text] section"},
      {"section twice", [](auto& l) { l.push_back("[colour]"); },
       "t.art:64: [colour] appears a second time"},
      {"unknown section", [](auto& l) { l[54] = "[color]"; },
       "t.art:55: unknown section [color]; the sections are"},
      {"text before sections", [](auto& l) { l[0] = "hello"; },
       "t.art:1: text before the first section header"},
      {"legend without =", [](auto& l) { l[55] = "a 0x1F"; }, "t.art:56: a legend line reads"},
      {"legend value not hex", [](auto& l) { l[55] = "a = 0x1G"; },
       "t.art:56: attribute of 'a' must be 0x00 to 0xFF"},
      {"legend value too long", [](auto& l) { l[55] = "a = 0x100"; },
       "t.art:56: attribute of 'a' must be 0x00 to 0xFF"},
      {"legend value decimal", [](auto& l) { l[55] = "a = 31"; },
       "t.art:56: attribute of 'a' must be 0x00 to 0xFF"},
      {"legend key reserved", [](auto& l) { l[55] = "= = 0x1F"; },
       "t.art:56: a legend key must be"},
      {"key defined twice", [](auto& l) { l[57] = "a = 0x20"; },
       "t.art:58: 'a' is defined twice in [colour]"},
      {"colour value in mono", [](auto& l) { l[61] = "b = 0x1F"; },
       "t.art:62: 0x1F is not a monochrome attribute"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // A fresh copy for each case, so that edits never add up.
    std::vector<std::string> lines = GoodLines();
    fault.edit(lines);
    try {
      ParseScreenArt(Join(lines), "t.art");
      // Reached only when nothing was thrown. It does not end the test, so the remaining faults
      // are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const ArtError& error) {
      EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos)
          << "got: " << error.what();
    }
  }
}

}  // namespace
}  // namespace civ::art
