#include <gtest/gtest.h>

#include <set>

#include "platform/posix/cp437.h"

namespace civ::posix {
namespace {

TEST(PosixCp437, GlyphsOfLandmarkCodes) {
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
    EXPECT_EQ(Cp437Glyph(c.code), c.glyph) << "code " << int(c.code);
  }
}

// A slip in the table shows as two codes with one glyph, or as a code that
// would send a control character to the terminal.
TEST(PosixCp437, EveryCodeHasItsOwnPrintableGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437Glyph(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, U' ') << "code " << code;
    EXPECT_NE(glyph, U'\x7F') << "code " << code;
    EXPECT_FALSE(glyph >= 0x80 && glyph < 0xA0) << "code " << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
  }
}

TEST(PosixCp437, TypedGlyphsGiveTheirHighCodes) {
  for (int code = 0x80; code < 0x100; ++code) {
    const auto back = Cp437FromGlyph(Cp437Glyph(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(Cp437FromGlyph(U'\u03B2'), 0xE1);  // beta typed for sharp s
  EXPECT_EQ(Cp437FromGlyph(U'\u03BC'), 0xE6);  // Greek mu for micro
}

TEST(PosixCp437, TypedGlyphsWithoutAHighCodeGiveNothing) {
  // The symbols of control codes would type ENTER, ESC and the like.
  for (char32_t glyph : {U'\u263A', U'\u266A', U'\u2190', U'\u2302', U'A', U'\u20AC', U'\u0085'}) {
    EXPECT_FALSE(Cp437FromGlyph(glyph).has_value()) << std::hex << std::uint32_t(glyph);
  }
}

TEST(PosixCp437, AsciiStandInsArePrintableAndKeepTheLines) {
  for (int code = 0; code < 256; ++code) {
    const char c = AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << code;
  }
  struct Case {
    std::uint8_t code;
    char standIn;
  };
  const Case cases[] = {{'A', 'A'},  {0x00, ' '}, {0xFF, ' '}, {0xC4, '-'}, {0xCD, '-'},
                        {0xB3, '|'}, {0xBA, '|'}, {0xC9, '+'}, {0xDA, '+'}, {0xC5, '+'},
                        {0xDB, '#'}, {0xB1, '#'}, {0x82, '?'}};
  for (const auto& c : cases) EXPECT_EQ(AsciiStandIn(c.code), c.standIn) << "code " << int(c.code);
}

}  // namespace
}  // namespace civ::posix
