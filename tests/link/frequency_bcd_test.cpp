/*
 * Checks both directions of the packed-decimal frequency coding and the layout of a command frame.
 * Megahertz texts go through FrequencyToBcd and come out as five bytes, or as no value when they
 * do not fit; ReadBcd and BcdValue turn bytes back into numbers. The tables share no state, so a
 * row can be added or dropped on its own.
 */
#include "link/frequency_bcd.h"

#include <gtest/gtest.h>

#include "link/receiver_profile.h"

#include "link/civ_frame.h"
#include "support/case_name.h"

namespace civ {
namespace {

struct BcdCase {
  const char* text;
  FrequencyBytes bytes;
};

class FrequencyToBcdTest : public testing::TestWithParam<BcdCase> {};

TEST_P(FrequencyToBcdTest, PacksHertzLeastSignificantPairFirst) {
  const auto bytes = FrequencyToBcd(GetParam().text);
  // A refused text has no bytes to compare, so the case ends here before the optional is
  // dereferenced.
  ASSERT_TRUE(bytes.has_value()) << GetParam().text;
  EXPECT_EQ(*bytes, GetParam().bytes) << GetParam().text;
}

// " 146.52" is 146,520,000 Hz, in ten digits 01 46 52 00 00, stored from the right as 00 00 52 46
// 01. Blanks before the number and words after it are passed over, and a text without a number
// packs as zero instead of being refused.
INSTANTIATE_TEST_SUITE_P(Frequencies, FrequencyToBcdTest,
                         testing::Values(BcdCase{" 146.52", {0x00, 0x00, 0x52, 0x46, 0x01}},
                                         BcdCase{" 25", {0x00, 0x00, 0x00, 0x25, 0x00}},
                                         BcdCase{" 999.999", {0x00, 0x90, 0x99, 0x99, 0x09}},
                                         BcdCase{"30.12345", {0x50, 0x34, 0x12, 0x30, 0x00}},
                                         BcdCase{"1296", {0x00, 0x00, 0x00, 0x96, 0x12}},
                                         BcdCase{" 146.5123", {0x00, 0x23, 0x51, 0x46, 0x01}},
                                         BcdCase{"0145.500", {0x00, 0x00, 0x50, 0x45, 0x01}},
                                         BcdCase{"145.123456", {0x56, 0x34, 0x12, 0x45, 0x01}},
                                         BcdCase{"9999.999999", {0x99, 0x99, 0x99, 0x99, 0x99}},
                                         BcdCase{"145.5 MHz", {0x00, 0x00, 0x50, 0x45, 0x01}},
                                         BcdCase{"no number", {0x00, 0x00, 0x00, 0x00, 0x00}},
                                         // The frequencies whose bytes Hamlib's set_freq is checked
                                         // against in the end-to-end test.
                                         BcdCase{"145.525", {0x00, 0x50, 0x52, 0x45, 0x01}},
                                         BcdCase{"430.0125", {0x00, 0x25, 0x01, 0x30, 0x04}}),
                         [](const auto& info) { return test::CaseName(info.param.text); });

TEST(FrequencyToBcd, RefusesWhatFiveBytesCannotHold) {
  // 145.1234567 would need tenths of a hertz, and 12345.5 MHz is 12,345,500,000 Hz: eleven digits
  // where five bytes hold ten.
  for (const char* text : {"145.1234567", "10000", "12345.5", "-146.52", "0.0000001",
                           // just below 10000 MHz, but rounds up to it: one
                           // digit too many, which would go on the line as 0
                           "9999.999999999999", "9999.9999999999991"})
    EXPECT_FALSE(FrequencyToBcd(text).has_value()) << text;
}

// Read back from the last byte, high half first: the digits up to the first
// half-byte that is none, and only a whole reading has a strict value.
TEST(ReadBcd, ReadsTheDigitsUpToTheFirstThatIsNone) {
  struct Case {
    std::vector<std::uint8_t> pairs;
    std::uint64_t value;
    bool allDigits;
  };
  // In the third row 01 and the 4 of 4A are read before the A stops the reading, which leaves 014.
  // An FD in last place stops it at once with 0, while an empty run also gives 0 but counts as all
  // digits.
  const Case cases[] = {
      {{0x00, 0x50, 0x52, 0x45, 0x01}, 145'525'000, true},
      {{0x99, 0x99, 0x99, 0x99, 0x99}, 9'999'999'999, true},
      {{0x00, 0x00, 0x52, 0x4A, 0x01}, 14, false},
      {{0x00, 0x50, 0x52}, 525'000, true},
      {{0x46, 0x01, 0xFD}, 0, false},
      {{0x01, 0xA0}, 0, false},
      {{0x0A}, 0, false},
      {{}, 0, true},
  };
  for (const Case& c : cases) {
    const BcdReading reading = ReadBcd(c.pairs);
    EXPECT_EQ(reading.value, c.value) << c.value;
    EXPECT_EQ(reading.allDigits, c.allDigits) << c.value;
    EXPECT_EQ(BcdValue(c.pairs), c.allDigits ? std::optional(c.value) : std::nullopt) << c.value;
  }
}

TEST(BuildFrame, WrapsCommandAndDataInPreambleAddressesAndEnd) {
  const std::uint8_t data[] = {0x05, 0x02};
  // The receiver's address 08 comes before the controller's 02, and with no data the end byte
  // follows the command directly.
  EXPECT_EQ(BuildFrame(R7000Profile(), 0x06, data),
            (std::vector<std::uint8_t>{0xFE, 0xFE, 0x08, 0x02, 0x06, 0x05, 0x02, 0xFD}));
  EXPECT_EQ(BuildFrame(R7000Profile(), 0x09, {}),
            (std::vector<std::uint8_t>{0xFE, 0xFE, 0x08, 0x02, 0x09, 0xFD}));
}

}  // namespace
}  // namespace civ
