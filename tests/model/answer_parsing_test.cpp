/*
 * Checks three ways of reading typed or stored text. ParseNumberAnswer and ParseTextAnswer judge a
 * whole line and give nullopt when it is not exactly one answer, whereas LeadingValue does not
 * refuse: it reads the number a text begins with, ignores the rest and gives 0 when there is none.
 */
#include "model/answer_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace civ {
namespace {

TEST(ParseNumberAnswerTest, AcceptsASingleDecimalNumber) {
  struct Case {
    const char* line;
    float value;
  };
  // A blank line counts as 0, not as a refusal. Too small a number also becomes 0, and 0e999 is 0
  // however large its exponent.
  const Case cases[] = {
      {"", 0.0f},       {"     ", 0.0f}, {"12", 12.0f},         {"  12  ", 12.0f},
      {"-5", -5.0f},    {"+5", 5.0f},    {"5.", 5.0f},          {".5", 0.5f},
      {"-.5", -0.5f},   {"1.25", 1.25f}, {"145.525", 145.525f}, {"0145.500", 145.5f},
      {"1E3", 1000.0f}, {"1e-2", 0.01f}, {"2.5E+2", 250.0f},    {"3.4e38", 3.4e38f},
      {"1e-50", 0.0f},  // too small for a real: nothing left of it
      {"0e999", 0.0f},
  };
  for (const Case& c : cases) {
    const auto value = ParseNumberAnswer(c.line);
    // ASSERT ends the test here, because reading the value of an empty optional below would be
    // undefined.
    ASSERT_TRUE(value.has_value()) << '"' << c.line << '"';
    // Compared exactly: 145.525 must give the very float that the compiler makes of 145.525f.
    EXPECT_EQ(*value, c.value) << '"' << c.line << '"';
  }
}

TEST(ParseNumberAnswerTest, RefusesAnythingButOneNumber) {
  // Besides malformed text, this holds numbers too large for a float, whose limit is about
  // 3.4028e38: 3.5e38 is refused where 3.4e38 was accepted. The words inf and nan, hex and a
  // number in quotes are refused as well.
  for (const char* line : {"12abc",
                           "1 2",
                           "1,2",
                           "abc",
                           "-",
                           "+",
                           ".",
                           "-.",
                           "1e",
                           "1e+",
                           "e5",
                           "--5",
                           "+-5",
                           "1..2",
                           "1.2.3",
                           "0x10",
                           "inf",
                           "nan",
                           "5-",
                           "1e39",
                           "-1e39",
                           "3.5e38",
                           "1e999999999999999999",
                           "\"5\""}) {
    EXPECT_EQ(ParseNumberAnswer(line), std::nullopt) << '"' << line << '"';
  }
}

TEST(ParseTextAnswerTest, TrimsBlanksAndTakesQuotedText) {
  struct Case {
    const char* line;
    const char* text;
  };
  // Blanks are trimmed outside the quotes only, and a quote opens quoted text only at the start of
  // the answer.
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"  hello  ", "hello"},
      {"BBC WORLD SERVICE", "BBC WORLD SERVICE"},
      {"\"abc\"", "abc"},
      {"  \"abc\"  ", "abc"},
      {"\"  x, y \"", "  x, y "},  // blanks and commas inside the quotes stay
      {"\"\"", ""},
      {"\"abc", "abc"},  // an unclosed quote runs to the end of the line
      {"\"a,b", "a,b"},
      {"ab\"c", "ab\"c"},  // a quote inside an answer is just a character
      {"145.500", "145.500"},
  };
  for (const Case& c : cases) {
    const auto text = ParseTextAnswer(c.line);
    ASSERT_TRUE(text.has_value()) << '"' << c.line << '"';
    EXPECT_EQ(*text, c.text) << '"' << c.line << '"';
  }
}

TEST(ParseTextAnswerTest, RefusesCommasOutsideQuotesAndTextAfterThem) {
  // A comma outside quotes would start a second answer, even with nothing after it. A doubled
  // quote is no escape: the text ends at the second quote, and what follows is refused.
  for (const char* line : {"a,b", ",", " a, ", "\"abc\"x", "\"abc\" x", "\"a\"\"b\"", "\"a\","}) {
    EXPECT_EQ(ParseTextAnswer(line), std::nullopt) << '"' << line << '"';
  }
}

TEST(LeadingValueTest, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number. An exponent without
  // digits is dropped, so "1e+" gives 1, and "0x1A" gives the 0 before the x.
  const Case cases[] = {
      {"", 0},        {"x", 0},
      {"12ab", 12},   {"  145.5", 145.5},
      {"-3", -3},     {"+7", 7},
      {".5", 0.5},    {".", 0},
      {"-", 0},       {"- 5", 0},
      {"1e3x", 1000}, {"1e", 1},
      {"1ex", 1},     {"1e+", 1},
      {"2.5.3", 2.5}, {"0x1A", 0},
      {"inf", 0},     {"nan", 0},
      {"1e-400", 0},  {" 999.999 MHz", 999.999},
      {"12 34", 12},  {"0145.500", 145.5},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingValue(c.text), c.value) << '"' << c.text << '"';
  // Too large a number becomes infinity with its sign here, where ParseNumberAnswer would refuse
  // the line.
  EXPECT_EQ(LeadingValue("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingValue("-1e400"), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace civ
