#include "model/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace civ {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

TEST(NumberTextTest, WritesTheShortestPlainDecimalOfAtMostSevenDigits) {
  const NumberCase cases[] = {
      // Whole numbers: no point.
      {0.0f, " 0"},
      {-0.0f, " 0"},  // not negative
      {1.0f, " 1"},
      {12.0f, " 12"},
      {-12.0f, "-12"},
      {99.0f, " 99"},
      {480.0f, " 480"},
      {100.0f, " 100"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      // Below 1: no 0 before the point.
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.1f, " .1"},
      {0.2f, " .2"},
      {0.05f, " .05"},
      {0.0015f, " .0015"},
      {1e-7f, " .0000001"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},  // the seventh digit rounded
      // Fractions: no trailing zeros, seven significant digits at most.
      {145.5f, " 145.5"},
      {146.52f, " 146.52"},
      {145.525f, " 145.525"},
      {146.51234f, " 146.5123"},
      {999.999f, " 999.999"},
      {-999.999f, "-999.999"},
      {25.0001f, " 25.0001"},
      {0.2f + 0.1f, " .3"},
      // Large values stay plain digits, rounded to seven significant ones.
      {1e7f, " 10000000"},
      {16777216.0f, " 16777220"},
      {123456789.0f, " 123456800"},
      {1e20f, " 100000000000000000000"},
      {-3e9f, "-3000000000"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.text;
}

TEST(NumberTextTest, PrintedNumberAddsOneBlank) {
  EXPECT_EQ(PrintedNumber(12.0f), " 12 ");
  EXPECT_EQ(PrintedNumber(-0.5f), "-.5 ");
  EXPECT_EQ(PrintedNumber(0.0f), " 0 ");
}

TEST(NumberTextTest, ExtremeValuesGiveText) {
  // Never written by the program, but must not crash or read garbage.
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " inf");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " nan");
  // The smallest real reads back from a single digit.
  EXPECT_EQ(NumberText(std::numeric_limits<float>::denorm_min()),
            " ." + std::string(44, '0') + "1");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::max()), " 3402823" + std::string(32, '0'));
}

}  // namespace
}  // namespace civ
