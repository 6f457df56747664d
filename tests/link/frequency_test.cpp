/*
 * Checks which megahertz texts and hertz counts become a Frequency: whole hertz up to
 * 9,999,999,999 are kept unchanged, and a finer fraction, a negative number or anything from 10000
 * MHz up gives no value.
 */
#include "link/frequency.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace civ {
namespace {

// The check the edges make once: what the five BCD bytes carry, whole hertz
// below 10000 MHz.
TEST(FrequencyTest, TextsAndNumbersAreCheckedAgainstWhatTheFrameCarries) {
  struct Case {
    std::string_view text;
    std::optional<std::uint64_t> hertz;
  };
  // An empty text is accepted as 0 Hz, so a caller that needs a real frequency has to check for
  // that itself.
  for (const Case& c : {Case{" 146.52", 146'520'000}, Case{"0145.500", 145'500'000},
                        Case{"145.123456", 145'123'456}, Case{"9999.999999", 9'999'999'999},
                        Case{"", 0}, Case{"145.1234567", std::nullopt}, Case{"10000", std::nullopt},
                        Case{"9999.9999999", std::nullopt}, Case{"-1", std::nullopt}}) {
    const auto frequency = Frequency::FromMegahertzText(c.text);
    ASSERT_EQ(frequency.has_value(), c.hertz.has_value()) << c.text;
    if (frequency) {
      EXPECT_EQ(frequency->hertz(), *c.hertz) << c.text;
    }
  }
  EXPECT_EQ(Frequency::FromHertz(9'999'999'999)->hertz(), 9'999'999'999u);
  EXPECT_FALSE(Frequency::FromHertz(10'000'000'000).has_value());
}

}  // namespace
}  // namespace civ
