#include "platform/pc_glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace civ {
namespace {

TEST(PcGlyphs, GlyphsOfLandmarkCodes) {
  struct Case {
    std::uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xFB, U'\u221A'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PcGlyph(c.code), c.glyph) << "code " << int(c.code);
  }
}

// A slip in the printable ASCII rows would garble every text on the screen.
TEST(PcGlyphs, PrintableAsciiShowsItself) {
  for (int code = 0x20; code < 0x7F; ++code) {
    EXPECT_EQ(PcGlyph(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code))
        << "code " << code;
  }
}

// A slip in the table shows as two codes with one glyph, or as a code that
// would send a control character to the terminal.
TEST(PcGlyphs, EveryCodeHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = PcGlyph(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, U' ') << "code " << code;
    EXPECT_NE(glyph, U'\x7F') << "code " << code;
    EXPECT_FALSE(glyph >= 0x80 && glyph < 0xA0) << "code " << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
  }
}

TEST(PcGlyphs, GlyphsAreDistinctAndMapBack) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = PcGlyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code;
    EXPECT_EQ(PcCodeOfGlyph(glyph), code) << "code " << code;
  }
  struct Known {
    char32_t glyph;
    int code;
  };
  // The frame and shading characters the art leans on.
  for (const Known& k : std::vector<Known>{
           {U'─', 0xC4}, {U'│', 0xB3}, {U'┌', 0xDA}, {U'┐', 0xBF}, {U'└', 0xC0}, {U'┘', 0xD9},
           {U'├', 0xC3}, {U'┤', 0xB4}, {U'┬', 0xC2}, {U'┴', 0xC1}, {U'┼', 0xC5}, {U'═', 0xCD},
           {U'║', 0xBA}, {U'╔', 0xC9}, {U'╗', 0xBB}, {U'╚', 0xC8}, {U'╝', 0xBC}, {U'╠', 0xCC},
           {U'╣', 0xB9}, {U'╦', 0xCB}, {U'╩', 0xCA}, {U'╬', 0xCE}, {U'╟', 0xC7}, {U'╢', 0xB6},
           {U'╤', 0xD1}, {U'╧', 0xCF}, {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2}, {U'█', 0xDB},
           {U'▀', 0xDF}, {U'▄', 0xDC}, {U'▌', 0xDD}, {U'▐', 0xDE}, {U'■', 0xFE}, {U'○', 0x09}}) {
    EXPECT_EQ(PcCodeOfGlyph(k.glyph), k.code) << "U+" << std::hex << static_cast<unsigned>(k.glyph);
  }
  EXPECT_FALSE(PcCodeOfGlyph(U'\0'));
  EXPECT_FALSE(PcCodeOfGlyph(U'\t'));
  EXPECT_FALSE(PcCodeOfGlyph(U'☃'));
}

// One case for each length of encoding, and the codes whose glyph is a blank.
TEST(PcGlyphs, Utf8OfOneTwoAndThreeByteGlyphs) {
  struct Case {
    std::uint8_t code;
    std::string utf8;
  };
  const Case cases[] = {
      {0x00, " "},
      {0x20, " "},
      {0x41, "A"},
      {0x7E, "~"},
      {0x14, "\xC2\xB6"},      // pilcrow, U+00B6
      {0x80, "\xC3\x87"},      // C cedilla, U+00C7
      {0x9F, "\xC6\x92"},      // f hook, U+0192: the top of the two-byte range in the set
      {0xE0, "\xCE\xB1"},      // alpha, U+03B1
      {0xFF, "\xC2\xA0"},      // no-break space, U+00A0
      {0x01, "\xE2\x98\xBA"},  // smiling face, U+263A
      {0x7F, "\xE2\x8C\x82"},  // house, U+2302
      {0xC9, "\xE2\x95\x94"},  // double frame corner, U+2554
      {0xDB, "\xE2\x96\x88"},  // full block, U+2588
  };
  for (const auto& c : cases) EXPECT_EQ(PcGlyphUtf8(c.code), c.utf8) << "code " << int(c.code);
}

}  // namespace
}  // namespace civ
