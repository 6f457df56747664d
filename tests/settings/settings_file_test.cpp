#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "support/case_name.h"

namespace civ {
namespace {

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
        ReadCase{"end-of-file byte ends the text", "1,2,1,1,3\r\n\x1A junk", {1, 2, 1, 1, 3}}),
    test::NamedByWhat());

TEST(SettingsFile, RefusesShortAndMalformedFiles) {
  struct Bad {
    const char* bytes;
    ErrorCode code;
  };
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

TEST(SettingsFile, RefusesValuesTheOptionsNeverWriteNamingTheItem) {
  struct Bad {
    const char* bytes;
    const char* detail;
  };
  for (
      const Bad& bad :
      {Bad{" 1 , 3 , 1 , 1 , 3 \r\n",
           "item 2, the terminal port, is 3; the options command writes 1 or 2; edit R7000.PIF"},
       Bad{" 1 , 0 , 1 , 1 , 3 \r\n",
           "item 2, the terminal port, is 0; the options command writes 1 or 2; edit R7000.PIF"},
       Bad{" 1 , 1.5 , 1 , 1 , 3 \r\n",
           "item 2, the terminal port, is 1.5; the options command writes 1 or 2; edit R7000.PIF"},
       Bad{" 1 , 2 , 1 , 1 , 0 \r\n",
           "item 5, the scan delay, is 0; the options command writes .5 to 10; edit R7000.PIF"},
       Bad{" 1 , 2 , 1 , 1 , .49 \r\n",
           "item 5, the scan delay, is .49; the options command writes .5 to 10; edit R7000.PIF"},
       Bad{" 1 , 2 , 1 , 1 , 10.01 \r\n",
           "item 5, the scan delay, is 10.01; the options command writes .5 to 10; edit R7000.PIF"},
       Bad{" 1 , 2 , 1 , 1 , -3 \r\n",
           "item 5, the scan delay, is -3; the options command writes .5 to 10; edit R7000.PIF"}}) {
    try {
      ParseSettings(bad.bytes);
      ADD_FAILURE() << "accepted: " << bad.bytes;
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), ErrorCode::IllegalFunctionCall) << bad.bytes;
      EXPECT_EQ(error.subject(), "R7000.PIF");
      EXPECT_EQ(error.detail(), bad.detail);
    }
  }
}

}  // namespace
}  // namespace civ
