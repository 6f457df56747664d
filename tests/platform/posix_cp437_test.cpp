/*
 * Checks the step between Unicode characters and PC character codes in both uses: a typed
 * character is turned back into a code from 0x80 up, or into nothing, and a code is turned into a
 * printable ASCII character for terminals without Unicode.
 */
#include <gtest/gtest.h>

#include "platform/pc_glyphs.h"
#include "platform/posix/cp437.h"

namespace civ::posix {
namespace {

TEST(PosixCp437, TypedGlyphsGiveTheirHighCodes) {
  // The round trip also shows that no two high codes share a glyph, since one of them would come
  // back as the other.
  for (int code = 0x80; code < 0x100; ++code) {
    const auto back = PcCodeOfTypedGlyph(PcGlyph(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(PcCodeOfTypedGlyph(U'\u03B2'), 0xE1);  // beta typed for sharp s
  EXPECT_EQ(PcCodeOfTypedGlyph(U'\u03BC'), 0xE6);  // Greek mu for micro
}

TEST(PosixCp437, TypedGlyphsWithoutAHighCodeGiveNothing) {
  // The symbols of control codes would type ENTER, ESC and the like.
  for (char32_t glyph : {U'\u263A', U'\u266A', U'\u2190', U'\u2302', U'A', U'\u20AC', U'\u0085'}) {
    EXPECT_FALSE(PcCodeOfTypedGlyph(glyph).has_value()) << std::hex << std::uint32_t(glyph);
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
