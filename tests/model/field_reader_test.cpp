/*
 * Checks how FieldReader cuts bytes into fields, one call at a time. Two tables run whole inputs
 * through NextNumber or NextText until nothing is left and compare the collected lists, so a field
 * too many or too few shows as well as a wrong one. The last two tests use both calls on one
 * reader, the number first, because the text fields start where the number's line ended.
 */
#include "model/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace civ {
namespace {

struct FieldCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> fields;  // what is read before the reader runs dry
};

void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.name;
}

// The loop ends on an empty optional, not on an empty field, so "1,,3" gives three entries with an
// empty one in the middle.
std::vector<std::string> AllNumbers(std::string_view bytes) {
  FieldReader reader(bytes);
  std::vector<std::string> fields;
  while (const auto field = reader.NextNumber()) fields.emplace_back(*field);
  return fields;
}

// As with numbers, an empty text is still a field and does not stop the loop: ",," gives three of
// them.
std::vector<std::string> AllTexts(std::string_view bytes) {
  FieldReader reader(bytes);
  std::vector<std::string> fields;
  while (auto field = reader.NextText()) fields.push_back(*std::move(field));
  return fields;
}

class NumberFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberFields, AreTakenOneAfterAnotherAcrossLines) {
  EXPECT_EQ(AllNumbers(GetParam().bytes), GetParam().fields);
}

// Blank input has no fields at all, while two commas with nothing between them do enclose one. The
// end-of-file byte and the 9 are separate literals because a hex escape takes in every hex digit
// that follows it.
INSTANTIATE_TEST_SUITE_P(
    Settings, NumberFields,
    ::testing::Values(FieldCase{"OneLine", " 1 , 2 , 1 , 1 , 3 \r\n", {"1", "2", "1", "1", "3"}},
                      FieldCase{"OnePerLine", "1\r\n2\r\n.5\r\n", {"1", "2", ".5"}},
                      FieldCase{"BareLineFeeds", "1\n2\n", {"1", "2"}},
                      FieldCase{"CommaWithoutBlanks", "1,2,3", {"1", "2", "3"}},
                      // An empty item between two commas is a field of its own, so a
                      // caller can refuse it rather than shift every later value.
                      FieldCase{"EmptyItem", "1,,3", {"1", "", "3"}},
                      FieldCase{"EndOfFileByte",
                                "1 , 2\r\n\x1A"
                                "9\r\n",
                                {"1", "2"}},
                      FieldCase{"OnlyBlanks", "  \r\n \t", {}}, FieldCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextFields, AreTakenOneAfterAnotherAcrossLines) {
  EXPECT_EQ(AllTexts(GetParam().bytes), GetParam().fields);
}

// CR LF counts as one line end, and so does either byte alone. Taken as two, it would add empty
// fields between A and B in the empty-line case. The B after the end-of-file byte is a hex digit
// too, hence the split literal.
INSTANTIATE_TEST_SUITE_P(
    Directory, TextFields,
    ::testing::Values(
        FieldCase{"Entry", "WX RADIO,162.55,FM\r\n", {"WX RADIO", "162.55", "FM"}},
        FieldCase{"EmptySlot", ",,\r\nA,1,AM\r\n", {"", "", "", "A", "1", "AM"}},
        FieldCase{"BlanksAroundFields", "  A B  , 145.5 ,fm  \r\n", {"A B", "145.5", "fm"}},
        FieldCase{"QuotedFieldKeepsCommasAndLineEnds",
                  "\"A, B\r\nC\",1,AM\r\n",
                  {"A, B\r\nC", "1", "AM"}},
        FieldCase{"TextAfterTheClosingQuoteIsDropped", "\"A\" x,1,AM\r\n", {"A", "1", "AM"}},
        FieldCase{"UnclosedQuoteRunsToTheEnd", "\"A,1", {"A,1"}},
        // A short line makes the next one supply the missing fields.
        FieldCase{"ShortLine", "A,1\r\nAM,B\r\n", {"A", "1", "AM", "B"}},
        // A file saved by a Linux editor reads as its CR LF original did.
        FieldCase{"BareLineFeedEndsALine", "A,1,AM\nB,2,FM\n", {"A", "1", "AM", "B", "2", "FM"}},
        FieldCase{"CarriageReturnAloneEndsALine", "A\rB,1\r\n", {"A", "B", "1"}},
        FieldCase{"EmptyLineIsAnEmptyField", "A\r\n\r\nB\n\nC", {"A", "", "B", "", "C"}},
        FieldCase{"QuotedFieldThenBareLineFeed", "\"A,B\" \nC\n", {"A,B", "C"}},
        FieldCase{"EndOfFileByte",
                  "A,1,AM\r\n\x1A"
                  "B,2,FM\r\n",
                  {"A", "1", "AM"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The number has to take its line feed along. Left behind, it would give an empty first text and
// shift each field of the entry by one.
TEST(FieldReaderTest, CountLineWithABareLineFeedThenEntries) {
  FieldReader reader(" 1 \nA,145.5,FM\n");
  EXPECT_EQ(reader.NextNumber(), "1");
  EXPECT_EQ(reader.NextText(), "A");
  EXPECT_EQ(reader.NextText(), "145.5");
  EXPECT_EQ(reader.NextText(), "FM");
  EXPECT_EQ(reader.NextText(), std::nullopt);
}

TEST(FieldReaderTest, CountLineThenEntriesAsTheDirectoryIsRead) {
  FieldReader reader(" 2 \r\nA,145.5,FM\r\n,,\r\n");
  EXPECT_EQ(reader.NextNumber(), "2");
  EXPECT_EQ(reader.NextText(), "A");
  EXPECT_EQ(reader.NextText(), "145.5");
  EXPECT_EQ(reader.NextText(), "FM");
  EXPECT_EQ(reader.NextText(), "");
  EXPECT_EQ(reader.NextText(), "");
  EXPECT_EQ(reader.NextText(), "");
  // The last line end went with the last field, so the end is known before a read fails, and no
  // extra empty field follows.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.NextText(), std::nullopt);
}

}  // namespace
}  // namespace civ
