/*
 * Checks the text form of the five settings in both directions. The writer has a single layout,
 * one line of blank-padded numbers with commas between them, while the reader also takes line ends
 * or blanks as separators and stops at an end-of-file byte. The reader passes odd values through
 * without a range check; it refuses only text that is too short or not numeric, with a DeviceError
 * that names the file.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "support/case_name.h"

namespace civ {
namespace {

// Five numbers of one digit with a blank on either side, four commas and the line end make 15 + 4
// + 2 = 21 bytes. A half is written without its leading zero, so ".5" adds just one byte.
TEST(SettingsFile, WritesTheTypicalFileByteForByte) {
  EXPECT_EQ(FormatSettings({1, 2, 1, 1, 3}), " 1 , 2 , 1 , 1 , 3 \r\n");
  EXPECT_EQ(FormatSettings({1, 2, 1, 1, 3}).size(), 21u);
  EXPECT_EQ(FormatSettings({1, 2, 1, 1, 0.5f}), " 1 , 2 , 1 , 1 , .5 \r\n");
  EXPECT_EQ(FormatSettings({1, 2, 1, 1, 0.5f}).size(), 22u);
}

struct ReadCase {
  const char* what;
  const char* bytes;
  Settings expected;
};

class SettingsReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTest, ReadsFiveNumbers) {
  const Settings read = ParseSettings(GetParam().bytes);
  const Settings& want = GetParam().expected;
  EXPECT_EQ(read.receiverPort, want.receiverPort) << GetParam().what;
  EXPECT_EQ(read.terminalPort, want.terminalPort) << GetParam().what;
  EXPECT_EQ(read.colourDisplay, want.colourDisplay) << GetParam().what;
  EXPECT_EQ(read.keyBeeps, want.keyBeeps) << GetParam().what;
  // Exact comparison is sound here because the fractions used, .5, 1.5 and 2.5, have exact binary
  // values.
  EXPECT_EQ(read.scanDelay, want.scanDelay) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReadTest,
    testing::Values(
        ReadCase{"one line", " 1 , 2 , 1 , 1 , 3 \r\n", {1, 2, 1, 1, 3}},
        ReadCase{"half-second delay", " 2 , 2 , 0 , 0 , .5 \r\n", {2, 2, 0, 0, 0.5f}},
        ReadCase{"one per line", "1\r\n2\r\n1\r\n0\r\n2.5\r\n", {1, 2, 1, 0, 2.5f}},
        ReadCase{"bare line feeds, no final line end", "1\n1\n0\n1\n10", {1, 1, 0, 1, 10}},
        ReadCase{"blanks as separators", "1 2 1 1 3", {1, 2, 1, 1, 3}},
        ReadCase{"end-of-file byte ends the text", "1,2,1,1,3\r\n\x1A junk", {1, 2, 1, 1, 3}},
        // Values the options never write are read as they stand: B and S
        // meet them, and the receiver's port is judged where it is opened.
        ReadCase{"ports the options never write", " 3 , 1.5 , 1 , 1 , 3 \r\n", {3, 1.5f, 1, 1, 3}},
        ReadCase{"a terminal port and a scan delay of 0", "1,0,1,1,0", {1, 0, 1, 1, 0}},
        ReadCase{"a negative scan delay", "1,2,1,1,-3", {1, 2, 1, 1, -3}},
        ReadCase{"a scan delay of minutes", "1,2,1,1,600", {1, 2, 1, 1, 600}}),
    test::NamedByWhat());

// The code tells the two failures apart: too few values is InputPastEndOfFile, a value that is no
// number is IllegalFunctionCall. An empty field between commas counts as malformed and is not read
// as 0.
TEST(SettingsFile, RefusesShortAndMalformedFiles) {
  struct Bad {
    const char* bytes;
    ErrorCode code;
  };
  // In the third case the 1A byte ends the text before the 3, which leaves four values. Its
  // literal is split because "\x1A3" would be read as one long hex escape.
  for (const Bad& bad : {Bad{" 1 , 2 , 1 , 1 \r\n", ErrorCode::InputPastEndOfFile},
                         Bad{"", ErrorCode::InputPastEndOfFile},
                         Bad{"1,2,1,1,\x1A"
                             "3",
                             ErrorCode::InputPastEndOfFile},
                         Bad{" 1 , 2 , colour , 1 , 3 \r\n", ErrorCode::IllegalFunctionCall},
                         Bad{" 1 , , 1 , 1 , 3 \r\n", ErrorCode::IllegalFunctionCall},
                         Bad{" 1x , 2 , 1 , 1 , 3 \r\n", ErrorCode::IllegalFunctionCall}}) {
    try {
      ParseSettings(bad.bytes);
      ADD_FAILURE() << "accepted: " << bad.bytes;
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), bad.code) << bad.bytes;
      EXPECT_EQ(error.subject(), "R7000.PIF");
    }
  }
}

}  // namespace
}  // namespace civ
