/*
 * Checks the parsers that turn a typed line into a number or text, then the line reader and the
 * prompts built on it. The parser tests are tables of input and expected result. The interactive
 * tests queue their keys first and then call the reader, which takes them from a scripted keyboard
 * and echoes them on an in-memory screen; the assertions read that screen, its cursor and the
 * returned value. Nothing can add keys during a call, so a script that is too short ends in an
 * exception from the clock instead of a hang.
 */
#include "screen/line_input.h"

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

// --- Pure parsers ---------------------------------------------------------

TEST(ParseNumberAnswerTest, AcceptsASingleDecimalNumber) {
  struct Case {
    const char* line;
    float value;
  };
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
    // Stops the test here on a refusal, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(value.has_value()) << '"' << c.line << '"';
    // Compared exactly: 145.525 has to come out as the same float as the literal 145.525f, with no
    // rounding slack.
    EXPECT_EQ(*value, c.value) << '"' << c.line << '"';
  }
}

TEST(ParseNumberAnswerTest, RefusesAnythingButOneNumber) {
  // The last numbers probe the range of a float, which ends near 3.4028e38: 3.5e38 is refused here
  // while 3.4e38 passes above. The exponent of eighteen nines does not fit a 32-bit int, so the
  // parser has to cope with the exponent itself overflowing.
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
  // A doubled quote is no escape: in "a""b" the text ends at the second quote and the rest counts
  // as text after it. A comma is refused even with nothing behind it.
  for (const char* line : {"a,b", ",", " a, ", "\"abc\"x", "\"abc\" x", "\"a\"\"b\"", "\"a\","}) {
    EXPECT_EQ(ParseTextAnswer(line), std::nullopt) << '"' << line << '"';
  }
}

TEST(LeadingValueTest, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  };
  // The longest prefix that forms a number counts and the rest is dropped, where ParseNumberAnswer
  // would refuse the line. An exponent without digits is not part of the number, so 1e+ gives 1,
  // and 0x1A stops at the x and gives 0.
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
  // Overflow gives a signed infinity here, not a refusal as in ParseNumberAnswer.
  EXPECT_EQ(LeadingValue("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingValue("-1e400"), -std::numeric_limits<double>::infinity());
}

// --- Interactive ----------------------------------------------------------

class ScriptedKeyboard : public Keyboard {
 public:
  bool KeyWaiting() override { return !keys.empty(); }
  std::optional<Key> ReadKey() override {
    if (keys.empty()) return std::nullopt;
    Key key = keys.front();
    keys.pop_front();
    return key;
  }
  std::deque<Key> keys;
};

// Time stands still unless a wait has a deadline; waiting for ever with no
// key to come means the script ran out.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(ScriptedKeyboard& keyboard) : keyboard_(keyboard) {}
  Micros Now() override { return now; }
  LocalDateTime LocalNow() override { return {}; }
  // A queued key ends the wait without moving the time; otherwise the time jumps straight to the
  // deadline, so timed waits cost no real time.
  void Block(Micros deadline, bool wakeOnKey) override {
    // Has to come before the test for kForever, or waiting for a key that is already queued would
    // throw.
    if (wakeOnKey && keyboard_.KeyWaiting()) return;
    if (deadline == kForever) throw std::logic_error("waiting for a key the script lacks");
    now = deadline;
  }
  Micros now = 0;

 private:
  // Not owned: the keyboard has to outlive the clock.
  ScriptedKeyboard& keyboard_;
};

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, int) override { ++sounds; }
  void Bell() override { ++sounds; }
  int sounds = 0;
};

// Throws on either call, so a prompt that touched a file would fail its test.
class NoFiles : public Files {
 public:
  std::string ReadWhole(const std::string&) override { throw std::logic_error("no files"); }
  void ReplaceWhole(const std::string&, std::string_view) override {
    throw std::logic_error("no files");
  }
};

class NoPorts : public SerialPorts {
 public:
  PortChoice ChooseDevice(int) const override { throw std::logic_error("no ports"); }

 protected:
  std::unique_ptr<SerialPort> OpenDevice(const PortChoice&) override {
    throw std::logic_error("no ports");
  }
};

class LineInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows 1 to 18 stand for the main screen's image.
    for (int row = 1; row <= 18; ++row) {
      screen().Locate(row, 1);
      screen().WriteGlyphs(std::string(kScreenColumns, '#'));
    }
    // The window is narrowed before it is cleared, since a clear that reached rows 1 to 18 would
    // wipe the '#' rows that ExpectImageUntouched looks for.
    screen().SetTextWindow(19, 25);
    screen().ClearWindow();
  }

  TextAdapter& screen() { return platform.screen(); }

  // Each character becomes one key press, so "\r" stands for Enter and "\b" for Backspace.
  void Type(std::string_view text) {
    for (char c : text) keyboard.keys.push_back(Key(1, c));
  }
  void Press(Key key) { keyboard.keys.push_back(std::move(key)); }

  // The row's text up to its last non-blank.
  std::string Row(int row) {
    std::string text = screen().RowText(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased
    // and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  void ExpectCursor(int row, int column) {
    EXPECT_EQ(screen().cursorRow(), row);
    EXPECT_EQ(screen().cursorColumn(), column);
  }

  void ExpectImageUntouched() {
    for (int row = 1; row <= 18; ++row)
      EXPECT_EQ(screen().RowText(row), std::string(kScreenColumns, '#')) << "row " << row;
  }

  // The order matters: members are built from top to bottom, and the clock and the platform are
  // handed the ones above them.
  ScriptedKeyboard keyboard;
  VirtualClock clock{keyboard};
  SilentSpeaker speaker;
  NoFiles files;
  NoPorts ports;
  Display display;
  Platform platform{display, keyboard, speaker, clock, files, ports};
};

TEST_F(LineInputTest, EchoesTheLineAndEndsItWithEnter) {
  screen().Locate(20, 1);
  Type("145.5\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::Window), "145.5");
  EXPECT_EQ(Row(20), "145.5");
  ExpectCursor(21, 1);
  EXPECT_TRUE(keyboard.keys.empty());
  EXPECT_EQ(speaker.sounds, 0) << "the callers sound the clicks";
}

TEST_F(LineInputTest, MessageLineAnswerLeavesTheCursorOnTheLine) {
  screen().Locate(25, 1);
  Type("7\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::MessageLine), "7");
  EXPECT_EQ(Row(25), "7");
  // The 7 stands in column 1 and the cursor stays just behind it; the Window form would have gone
  // on to a new row.
  ExpectCursor(25, 2);
}

TEST_F(LineInputTest, BackspaceErasesTheLastCharacterOnly) {
  screen().Locate(20, 1);
  // The first backspace meets an empty line and does nothing. 12 shrinks to 1 and grows to 13, two
  // of the next four backspaces empty it, the other two do nothing, and 4 is left.
  Type("\b12\b3\b\b\b\b4\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::Window), "4");
  EXPECT_EQ(Row(20), "4");
}

TEST_F(LineInputTest, BackspaceFollowsTheAnswerBackOverARowEnd) {
  screen().Locate(20, 79);
  // From column 79 the a and b fill row 20 and the c lands on row 21, column 1, so the two
  // backspaces have to cross back over the row end.
  Type("abc");
  Type("\b\b");
  Type("Z\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::MessageLine), "aZ");
  EXPECT_EQ(screen().CharAt(20, 79), 'a');
  EXPECT_EQ(screen().CharAt(20, 80), 'Z');
  EXPECT_EQ(screen().CharAt(21, 1), ' ');
  // Column 81 means the row is full: the cursor moves to the next row only when another character
  // comes.
  ExpectCursor(20, 81);
}

TEST_F(LineInputTest, ExtendedAndControlKeysAreIgnored) {
  screen().Locate(20, 1);
  Press(keys::Extended(keys::kUp));  // scan code 72 is 'H': must not show
  Press(keys::Extended(keys::kF1));
  Type("\t\x1b\x01\x7f");
  Press(Key{});
  // The byte E9 is negative where char is signed, so a plain "less than blank" test for control
  // keys would wrongly drop it.
  Type("a\xe9~\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::Window), "a\xe9~");
  EXPECT_EQ(Row(20), "a\xe9~");
}

TEST_F(LineInputTest, KeysBeyondTheLongestAnswerAreIgnored) {
  // The answer needs four rows, so it gets the whole screen and starts at the top: 255 = 3 * 80 +
  // 15.
  screen().ResetTextWindow();
  screen().ClearWindow();
  Type(std::string(kMaxAnswerLength + 20, 'x'));
  // The 20 surplus keys left no trace, so one backspace frees exactly one place and the y fills
  // it.
  Type("\by\r");
  const std::string line = ReadLine(platform, AnswerForm::Window);
  EXPECT_EQ(line, std::string(kMaxAnswerLength - 1, 'x') + "y");
  EXPECT_EQ(screen().CharAt(4, 15), 'y');  // 255 characters end on row 4, column 15
  EXPECT_EQ(screen().CharAt(4, 16), ' ');
}

TEST_F(LineInputTest, RefusedNumberRedoesTheWholePromptWithinTheWindow) {
  screen().Locate(24, 1);
  // Starting on row 24 forces two scrolls: one after the redo message on row 25 and one after the
  // second answer there. The first prompt therefore ends on row 22.
  Type("abc\r145.5\r");
  EXPECT_EQ(AskNumber(platform, "FREQUENCY (MHz)"), 145.5f);
  ExpectImageUntouched();
  EXPECT_EQ(Row(22), "FREQUENCY (MHz)? abc");
  EXPECT_EQ(Row(23), "Redo from start");
  EXPECT_EQ(Row(24), "FREQUENCY (MHz)? 145.5");
  EXPECT_EQ(Row(25), "");
  ExpectCursor(25, 1);
}

TEST_F(LineInputTest, EmptyNumberAnswerIsZero) {
  screen().Locate(20, 1);
  Type("\r");
  EXPECT_EQ(AskNumber(platform, "MEMORY #"), 0.0f);
  // The prompt also writes a blank after the question mark, which Row trims.
  EXPECT_EQ(Row(20), "MEMORY #?");
  EXPECT_EQ(Row(21), "");
}

TEST_F(LineInputTest, RefusedMessageLineAnswerAsksWithTheQuestionMarkAlone) {
  screen().ResetTextWindow();
  screen().Locate(25, 1);
  Type("x\r7\r");
  EXPECT_EQ(AskNumber(platform, "DIRECTORY #", AnswerForm::MessageLine), 7.0f);
  EXPECT_EQ(Row(23), "DIRECTORY #? x");
  EXPECT_EQ(Row(24), "Redo from start");
  EXPECT_EQ(Row(25), "? 7");
  // The question mark, the blank and the 7 fill columns 1 to 3.
  ExpectCursor(25, 4);
}

TEST_F(LineInputTest, TextAnswerWithACommaIsAskedAgain) {
  screen().Locate(20, 1);
  // The comma in the first answer is outside quotes and is refused. The second is accepted, and
  // its echo keeps the blanks and quotes that the returned text loses.
  Type("  a,b \r  \"a,b\"  \r");
  EXPECT_EQ(AskText(platform, "SCAN DELAY"), "a,b");
  EXPECT_EQ(Row(20), "SCAN DELAY?   a,b");
  EXPECT_EQ(Row(21), "Redo from start");
  EXPECT_EQ(Row(22), "SCAN DELAY?   \"a,b\"");
  ExpectCursor(23, 1);
}

}  // namespace
}  // namespace civ
