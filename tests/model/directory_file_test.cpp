// R7000.DIR both ways: what hand-made and written files read as, the bytes a
// directory is written as, and the files the reader refuses.
#include "model/directory_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device_error.h"

namespace civ {
namespace {

using testing::HasSubstr;

// One file's bytes and what ParseDirectory must make of them. The count is a float because it is
// kept as the file states it, so 1.6 stays 1.6 although the number of slots read is whole.
struct ReadCase {
  const char* name;
  std::string bytes;
  float count;
  std::vector<StationEntry> slots;  // slots 1 on; every later slot is empty
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name in a failure,
// instead of dumping the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class DirectoryRead : public testing::TestWithParam<ReadCase> {};

// Checks the listed slots first and then every remaining entry, so a reader that spills a line
// into a slot beyond the expected ones fails too.
TEST_P(DirectoryRead, GivesTheCountAsReadAndTheSlotsItCallsFor) {
  const StationDirectory directory = ParseDirectory(GetParam().bytes);
  EXPECT_EQ(directory.count, GetParam().count);
  const auto& slots = GetParam().slots;
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(directory.entries[i], slots[i]) << "slot " << i + 1;
  // ASSERT stops at the first stray slot. With EXPECT one misplaced line could be reported
  // hundreds of times.
  for (std::size_t i = slots.size(); i < directory.entries.size(); ++i)
    ASSERT_EQ(directory.entries[i], StationEntry{}) << "slot " << i + 1;
}

const StationEntry kIss{"ISS VOICE", "145.8", "FMN"};
const StationEntry kAtis{"JFK ATIS", "128.725", "AM"};

// Blanks around a plain field go, while those inside quotes stay: " 145.8" in quotes keeps its
// blank. Neither the length of a name nor the sense of a frequency or mode is checked on reading.
// A count of 2.5 calls for two slots, and its file holds just two, so a reader that rounded to 3
// would run past the end and throw.
INSTANTIATE_TEST_SUITE_P(
    Files, DirectoryRead,
    testing::Values(
        ReadCase{"Empty", " 0 \r\n", 0, {}},
        ReadCase{"ThreeSlotsTheSecondEmpty",
                 " 3 \r\nISS VOICE,145.8,FMN\r\n,,\r\nJFK ATIS,128.725,AM\r\n",
                 3,
                 {kIss, {}, kAtis}},
        ReadCase{"BlanksAroundFields", " 1 \r\n  ISS VOICE  , 145.8 ,\tFMN  \r\n", 1, {kIss}},
        ReadCase{"QuotedFieldsHoldCommas",
                 " 1 \r\n\"ISS, VOICE\",\" 145.8\",FMN\r\n",
                 1,
                 {{"ISS, VOICE", " 145.8", "FMN"}}},
        ReadCase{"LowerCaseModesKept", " 1 \r\nA,145.5,fm\r\n", 1, {{"A", "145.5", "fm"}}},
        ReadCase{"NothingValidated",
                 " 1 \r\nA NAME MUCH LONGER THAN THIRTY CHARACTERS,abc,XYZ\r\n",
                 1,
                 {{"A NAME MUCH LONGER THAN THIRTY CHARACTERS", "abc", "XYZ"}}},
        ReadCase{"EndOfFileByteAfterTheLastLine", " 1 \r\nISS VOICE,145.8,FMN\r\n\x1A", 1, {kIss}},
        ReadCase{"BareLineFeeds",
                 " 3 \nISS VOICE,145.8,FMN\n,,\nJFK ATIS,128.725,AM\n",
                 3,
                 {kIss, {}, kAtis}},
        ReadCase{"FieldsRunOnAcrossLines", " 1 \r\nISS VOICE,145.8\r\nFMN\r\n", 1, {kIss}},
        ReadCase{"WhatFollowsTheLastSlotIsIgnored",
                 " 1 \r\nISS VOICE,145.8,FMN\r\nJFK ATIS,128.725,AM\r\n",
                 1,
                 {kIss}},
        ReadCase{"FractionalCountRoundsUp", " 1.6 \r\nISS VOICE,145.8,FMN\r\n,,\r\n", 1.6f, {kIss}},
        ReadCase{"ExactHalfGoesToTheEvenNeighbour",
                 " 2.5 \r\nISS VOICE,145.8,FMN\r\nJFK ATIS,128.725,AM\r\n",
                 2.5f,
                 {kIss, kAtis}},
        ReadCase{"FiveHundredSlots",
                 " 500 \r\n" +
                     [] {
                       // 499 empty lines put the one filled entry in slot 500, the last a
                       // directory can have, so an early stop or a shift by one shows.
                       std::string lines;
                       for (int i = 0; i < 499; ++i) lines += ",,\r\n";
                       return lines + "ISS VOICE,145.8,FMN\r\n";
                     }(),
                 500,
                 [] {
                   // The default entries fill indexes 0 to 498, and the entry pushed after them
                   // lands at index 499, which is slot 500.
                   std::vector<StationEntry> slots(499);
                   slots.push_back(kIss);
                   return slots;
                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that must be refused. The detail is compared whole, so a change to the reader's wording
// has to be made here as well.
struct RefusedCase {
  const char* name;
  std::string bytes;
  ErrorCode code;
  const char* detail;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class DirectoryRefused : public testing::TestWithParam<RefusedCase> {};

// Only a DeviceError is caught. An exception of another type leaves the test body, and GoogleTest
// reports it as a failure.
TEST_P(DirectoryRefused, WithAnErrorNamingTheFile) {
  try {
    ParseDirectory(GetParam().bytes);
    FAIL() << "read without complaint";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), GetParam().code);
    // ParseDirectory is given bytes and no name, so the file name in the error has to come from
    // the parser itself.
    EXPECT_EQ(error.subject(), "R7000.DIR");
    EXPECT_EQ(error.detail(), GetParam().detail);
  }
}

// The slot named is the one being read when the bytes ran out: two entries under a count of 3 end
// in slot 3, and an entry lacking its mode ends in slot 1. The limit applies after rounding, so
// 500.6 becomes 501 and is refused, yet the message quotes the count as written. An end-of-file
// byte in front hides the valid count behind it.
INSTANTIATE_TEST_SUITE_P(
    Files, DirectoryRefused,
    testing::Values(
        RefusedCase{"EmptyFile", "", ErrorCode::InputPastEndOfFile,
                    "no count of slots on its first line; write one there (0 for none)"},
        RefusedCase{"EndOfFileByteFirst", "\x1A 0 \r\n", ErrorCode::InputPastEndOfFile,
                    "no count of slots on its first line; write one there (0 for none)"},
        RefusedCase{"FewerSlotsThanTheCount", " 3 \r\nISS VOICE,145.8,FMN\r\n,,\r\n",
                    ErrorCode::InputPastEndOfFile,
                    "it ends in slot 3 of the 3 the count on its first line calls for; lower the "
                    "count or add the missing slots"},
        RefusedCase{"LastSlotCutShort", " 1 \r\nISS VOICE,145.8", ErrorCode::InputPastEndOfFile,
                    "it ends in slot 1 of the 1 the count on its first line calls for; lower the "
                    "count or add the missing slots"},
        RefusedCase{"CountOfMoreSlotsThanTheDirectoryHas", " 600 \r\n",
                    ErrorCode::SubscriptOutOfRange,
                    "the count on its first line says 600, the most is 500; edit R7000.DIR"},
        RefusedCase{"CountJustRoundingPastFiveHundred", " 500.6 \r\n",
                    ErrorCode::SubscriptOutOfRange,
                    "the count on its first line says 500.6, the most is 500; edit R7000.DIR"},
        RefusedCase{"CountThatIsNoNumber", "three\r\n,,\r\n", ErrorCode::IllegalFunctionCall,
                    "the count on its first line is not a number; edit R7000.DIR"}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts slots[i] into slot i + 1 and leaves the others empty. The count is set on its own, so a
// case can ask for 12 slots and fill none. Nothing here checks that the slots fit into the
// directory.
StationDirectory Directory(float count, std::vector<StationEntry> slots) {
  StationDirectory directory;
  directory.count = count;
  for (std::size_t i = 0; i < slots.size(); ++i) directory.entries[i] = slots[i];
  return directory;
}

TEST(DirectoryWrite, CountLineThenOneCrLfLinePerSlotAndNothingAfter) {
  struct Case {
    const char* what;
    StationDirectory directory;
    std::string bytes;
  };
  // The count decides how many lines are written, not the filled slots: 12 with nothing filled
  // gives twelve lines of two commas. A count of 1.6 is written as it stands and followed by two
  // lines. Quotes are put round a field only for a comma, a line end, or a blank or tab at either
  // end.
  const Case cases[] = {
      {"empty", Directory(0, {}), " 0 \r\n"},
      {"count 12", Directory(12, {}),
       std::string("\x20\x31\x32\x20\x0D\x0A") +
           [] {
             std::string lines;
             for (int i = 0; i < 12; ++i) lines += ",,\r\n";
             return lines;
           }()},
      {"three slots, the second empty", Directory(3, {kIss, {}, {"B", "0145.500", "SSB"}}),
       " 3 \r\nISS VOICE,145.8,FMN\r\n,,\r\nB,0145.500,SSB\r\n"},
      {"a comma is quoted, a quote inside a field is not",
       Directory(2, {{"ISS, VOICE", "145.8", "FMN"}, {"O\"HARE", "135.4", "AM"}}),
       " 2 \r\n\"ISS, VOICE\",145.8,FMN\r\nO\"HARE,135.4,AM\r\n"},
      {"blanks at an end and line ends are quoted", Directory(1, {{" ISS", "145.8\t", "A\r\nB"}}),
       " 1 \r\n\" ISS\",\"145.8\t\",\"A\r\nB\"\r\n"},
      {"a fractional count writes the slots it was read with",
       Directory(1.6f, {kIss, {"X", "1", "AM"}}), " 1.6 \r\nISS VOICE,145.8,FMN\r\nX,1,AM\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDirectory(c.directory), c.bytes) << c.what;
}

TEST(DirectoryWrite, FullDirectoryOf481SlotsReadsBackTheSame) {
  StationDirectory directory;
  directory.count = 481;
  const char* modes[] = {"AM", "FM", "FMN", "SSB"};
  // Slot 5, for example, becomes "STATION 5, QUOTED", "30.125", "FM". The comma in every fifth
  // name forces quotes, so quoted, plain and empty slots alternate in one file.
  for (int n = 1; n <= 481; ++n) {
    if (n % 7 == 0) continue;  // some empty slots among them
    directory.Slot(n) = {"STATION " + std::to_string(n) + (n % 5 == 0 ? ", QUOTED" : ""),
                         std::to_string(25 + n) + ".125", modes[n % 4]};
  }
  const std::string bytes = FormatDirectory(directory);
  // The first check compares the directories, the second the bytes, so a second save of the same
  // data changes nothing in the file.
  EXPECT_EQ(ParseDirectory(bytes), directory);
  EXPECT_EQ(FormatDirectory(ParseDirectory(bytes)), bytes);
}

// Fields come back as typed, with the leading zero of 0145.500 and the lower-case fm. This holds
// only without needless quotes: a quoted field that could stand plain would be written back plain.
TEST(DirectoryWrite, HandMadeFileWithoutQuotesIsWrittenBackByteForByte) {
  const std::string bytes =
      " 4 \r\nNOAA WEATHER WX1,162.55,FMN\r\n,,\r\nO\"HARE ATIS,135.4,AM\r\nlower,0145.500,fm\r\n";
  EXPECT_EQ(FormatDirectory(ParseDirectory(bytes)), bytes);
}

// The cheap answer agrees with writing the field into a file and reading it.
TEST(DirectoryWrite, FieldReadsBackAsAWrittenAndReadFileSays) {
  // A quote does harm at the start of a field or where the field must itself be quoted. A,"B" is
  // written inside quotes, its own first quote then closes the field, and A, is what comes back.
  // END" needs no quotes and survives. The end-of-file byte cuts the file off wherever it stands.
  const std::pair<std::string, bool> fields[] = {
      {"", true},         {"PLAIN", true},    {"O\"HARE", true}, {"END\"", true},
      {"\"START", false}, {"A,\"B\"", false}, {" X\"", false},   {"A, B", true},
      {"WX\x1A", false},  {"\"", false},      {"\t", true},      {"\x82\xFF\x01", true}};
  for (const auto& [field, readsBack] : fields) {
    EXPECT_EQ(FieldReadsBack(field), readsBack) << field;
    StationDirectory directory;
    directory.count = 1;
    directory.Slot(1) = {field, "145.5", "FM"};
    // Stays false when the parser throws, so a refused file counts as a field that does not read
    // back.
    bool written = false;
    try {
      written = ParseDirectory(FormatDirectory(directory)) == directory;
    } catch (const DeviceError&) {
      // An opening quote never closed runs past the file's end.
    }
    EXPECT_EQ(written, readsBack) << field;
  }
}

// The sample the demo starts with: read whole, only the four modes, every
// frequency one the editor would take, and written back unchanged.
TEST(DirectorySample, ReadsAndIsWrittenBackUnchanged) {
  // Binary mode hands over the CR LF ends untouched on every platform, and the byte comparison at
  // the end of the test needs them.
  std::ifstream in(std::string(CIV_SOURCE_DIR) + "/data/R7000.DIR", std::ios::binary);
  ASSERT_TRUE(in) << "data/R7000.DIR missing";
  std::ostringstream content;
  content << in.rdbuf();
  const StationDirectory directory = ParseDirectory(content.str());
  // Without a least count, an almost empty sample would pass the loop with hardly anything
  // checked.
  ASSERT_GE(directory.count, 30);
  for (int n = 1; n <= directory.count; ++n) {
    const StationEntry& entry = directory.Slot(n);
    // ParseDirectory accepts longer names, so the sample has to be checked for the limit here.
    EXPECT_LE(entry.name.size(), 30u) << n;
    EXPECT_THAT((std::vector<std::string>{"AM", "FM", "FMN", "SSB"}), testing::Contains(entry.mode))
        << n;
    // An empty slot within the count fails the test: its mode is none of the four, and stod throws
    // on text without a number.
    const double megahertz = std::stod(entry.frequency);
    EXPECT_TRUE(megahertz >= 25 && megahertz <= 999.999) << n << " " << entry.frequency;
  }
  // Text after the last slot is dropped on reading, so leftover lines in the sample would show up
  // here as a difference.
  EXPECT_EQ(FormatDirectory(directory), content.str());
}

}  // namespace
}  // namespace civ
