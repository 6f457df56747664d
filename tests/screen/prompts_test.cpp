/*
 * Checks the prompts that repeat a question until the caller's function accepts the answer, and
 * the waits for a single key. An answer passes two stages: the line input redoes a malformed line
 * by itself, then the caller's function judges the parsed value, and its nullopt starts a new
 * asking with the screen laid out afresh. The fixture supplies the queued keys and counts the
 * sounds.
 */
#include "screen/prompts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/key_codes.h"
#include "screen/text_window.h"
#include "screen/typed_input_fixture.h"

namespace civ {
namespace {

using PromptsTest = test::TypedInputTest;

std::optional<int> SmallWholeNumber(float typed) {
  // The range is tested first because converting a float too large for an int is undefined. 3.5
  // passes the range but becomes 3, which differs, so it is refused.
  if (typed < 1 || typed > 9 || typed != static_cast<int>(typed)) return std::nullopt;
  return static_cast<int>(typed);
}

TEST_F(PromptsTest, NumberIsAskedOnRow20UntilAcceptedWithABuzzForEachRefusal) {
  Type("12\r");   // out of range
  Type("x\r");    // not a number: the line input redoes it, no buzz
  Type("3.5\r");  // refused
  Type("4\r");
  const auto value = AskNumberUntilAccepted<int>(platform, {.prompt = "DIGIT"}, SmallWholeNumber);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(speaker.buzzes, 2);
  // Each asking starts on a cleared window, so only the last one shows.
  EXPECT_EQ(Row(19), "");
  EXPECT_EQ(Row(20), "DIGIT? 4");
  EXPECT_EQ(Row(21), "");
  ExpectImageUntouched();
}

TEST_F(PromptsTest, ZeroOrAnEmptyLineLeavesWhereTheQuestionAllowsIt) {
  // All three lines parse to 0, which has to leave before SmallWholeNumber sees it; a refusal
  // would buzz and ask again with no keys left.
  for (const char* answer : {"0\r", "\r", "  \r"}) {
    Type(answer);
    EXPECT_EQ(AskNumberUntilAccepted<int>(platform, {.prompt = "DIGIT"}, SmallWholeNumber),
              std::nullopt)
        << answer;
  }
  EXPECT_EQ(speaker.buzzes, 0);

  Type("\r");
  Type("5\r");
  // With zeroLeaves off, the 0 from the empty line reaches SmallWholeNumber, which refuses it as
  // below 1.
  const auto value = AskNumberUntilAccepted<int>(platform, {.prompt = "DIGIT", .zeroLeaves = false},
                                                 SmallWholeNumber);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(speaker.buzzes, 1) << "an empty answer where none may leave is refused";
}

TEST_F(PromptsTest, SilentRefusalAsksAgainWithoutASound) {
  Type("abc\r");
  Type("ok\r");
  const auto value = AskTextUntilAccepted<std::string>(
      platform, {.prompt = "WORD", .buzzWhenRefused = false},
      [](const std::string& text) { return text == "ok" ? std::optional(text) : std::nullopt; });
  EXPECT_EQ(value, "ok");
  EXPECT_EQ(speaker.sounds, 0);
}

TEST_F(PromptsTest, TextQuestionUsesTheCallersLayoutEveryTime) {
  int layouts = 0;
  // The lambda holds a reference to the counter, so the question must not outlive it.
  const Question question{.prompt = "NAME", .layout = [&layouts](TextAdapter& screen) {
                            ++layouts;
                            ClearTextWindow(screen);
                            screen.Locate(22, 1);
                          }};
  Type("\"a,b\" tail\r");  // refused by the line input itself
  Type("no\r");
  Type("yes\r");
  const auto value = AskTextUntilAccepted<std::string>(
      platform, question,
      [](const std::string& text) { return text == "yes" ? std::optional(text) : std::nullopt; });
  EXPECT_EQ(value, "yes");
  // The first layout serves both the malformed line and "no"; the second serves "yes".
  EXPECT_EQ(layouts, 2) << "the line input's own redo keeps the layout";
  EXPECT_EQ(Row(22), "NAME? yes");
}

TEST_F(PromptsTest, WaitForOneOfIgnoresEveryOtherKeyAndTakesEitherCase) {
  Press(keys::Extended(keys::kUp));
  Press(Key(1, 'q'));
  Press(Key(1, keys::kEscape));
  Press(Key(1, 'y'));
  // The typed y comes back as the upper-case Y of the given set, so callers need to compare with
  // one case only.
  EXPECT_EQ(WaitForOneOf(platform, "YN"), 'Y');
  Press(Key(1, 'x'));
  Press(Key(1, keys::kEnter));
  EXPECT_EQ(WaitForOneOf(platform, "\rA"), keys::kEnter);
  EXPECT_EQ(speaker.sounds, 0);
}

TEST_F(PromptsTest, WaitForAnyKeyUpperCasesAndGivesNothingForAnExtendedKey) {
  Press(Key(1, 'n'));
  Press(keys::Extended(keys::kF1));
  EXPECT_EQ(WaitForAnyKey(platform), 'N');
  // An extended key ends the wait too, and the '\0' tells the caller that it had no character.
  EXPECT_EQ(WaitForAnyKey(platform), '\0');
}

}  // namespace
}  // namespace civ
