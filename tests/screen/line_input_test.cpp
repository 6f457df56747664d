#include "screen/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/typed_input_fixture.h"

namespace civ {
namespace {

using LineInputTest = test::TypedInputTest;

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
  ExpectCursor(25, 2);
}

TEST_F(LineInputTest, BackspaceErasesTheLastCharacterOnly) {
  screen().Locate(20, 1);
  Type("\b12\b3\b\b\b\b4\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::Window), "4");
  EXPECT_EQ(Row(20), "4");
}

TEST_F(LineInputTest, BackspaceFollowsTheAnswerBackOverARowEnd) {
  screen().Locate(20, 79);
  Type("abc");
  Type("\b\b");
  Type("Z\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::MessageLine), "aZ");
  EXPECT_EQ(screen().CharAt(20, 79), 'a');
  EXPECT_EQ(screen().CharAt(20, 80), 'Z');
  EXPECT_EQ(screen().CharAt(21, 1), ' ');
  ExpectCursor(20, 81);
}

TEST_F(LineInputTest, ExtendedAndControlKeysAreIgnored) {
  screen().Locate(20, 1);
  Press(keys::Extended(keys::kUp));  // scan code 72 is 'H': must not show
  Press(keys::Extended(keys::kF1));
  Type("\t\x1b\x01\x7f");
  Press(Key{});
  Type("a\xe9~\r");
  EXPECT_EQ(ReadLine(platform, AnswerForm::Window), "a\xe9~");
  EXPECT_EQ(Row(20), "a\xe9~");
}

TEST_F(LineInputTest, KeysBeyondTheLongestAnswerAreIgnored) {
  screen().ResetTextWindow();
  screen().ClearWindow();
  Type(std::string(kMaxAnswerLength + 20, 'x'));
  Type("\by\r");
  const std::string line = ReadLine(platform, AnswerForm::Window);
  EXPECT_EQ(line, std::string(kMaxAnswerLength - 1, 'x') + "y");
  EXPECT_EQ(screen().CharAt(4, 15), 'y');  // 255 characters end on row 4, column 15
  EXPECT_EQ(screen().CharAt(4, 16), ' ');
}

TEST_F(LineInputTest, RefusedNumberRedoesTheWholePromptWithinTheWindow) {
  screen().Locate(24, 1);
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
  ExpectCursor(25, 4);
}

TEST_F(LineInputTest, TextAnswerWithACommaIsAskedAgain) {
  screen().Locate(20, 1);
  Type("  a,b \r  \"a,b\"  \r");
  EXPECT_EQ(AskText(platform, "SCAN DELAY"), "a,b");
  EXPECT_EQ(Row(20), "SCAN DELAY?   a,b");
  EXPECT_EQ(Row(21), "Redo from start");
  EXPECT_EQ(Row(22), "SCAN DELAY?   \"a,b\"");
  ExpectCursor(23, 1);
}

}  // namespace
}  // namespace civ
