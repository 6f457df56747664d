#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen/line_input.h"

namespace civ {

// Lays a question out before each asking, so that a refused answer is asked
// again on a fresh screen.
using QuestionLayout = std::function<void(TextAdapter&)>;
// The usual layout: the text window cleared and one empty line, so the
// question stands at row 20, column 1.
void QuestionOnRow20(TextAdapter& screen);
// The station directory's: the message line cleared, the question at row 25,
// column 1.
void QuestionOnMessageLine(TextAdapter& screen);

// A question answered by a typed line.
struct Question {
  std::string_view prompt;
  QuestionLayout layout = QuestionOnRow20;
  AnswerForm form = AnswerForm::Window;
  // 0, or an empty line, ends the question without a value.
  bool zeroLeaves = true;
  // A refused value sounds the error buzz before the question comes again.
  bool buzzWhenRefused = true;
  TextRule textRule = TextRule::Plain;
  // ESC as the first key of an answer leaves the question without a value.
  bool escapeLeaves = false;
};

// Asks for a number until `accept` takes it ("Redo from start" is the line
// input's business). nullopt when the operator leaves with 0 (where
// zeroLeaves) or ESC (where escapeLeaves).
template <typename Value>
std::optional<Value> AskNumberUntilAccepted(
    Platform& platform, const Question& question,
    const std::function<std::optional<Value>(float)>& accept);

// Asks for a text until `accept` takes it. nullopt when the operator leaves
// with an empty line (where zeroLeaves).
template <typename Value>
std::optional<Value> AskTextUntilAccepted(
    Platform& platform, const Question& question,
    const std::function<std::optional<Value>(const std::string&)>& accept);

// Waits for one of `accepted` (upper-case letters, digits or control
// characters such as ENTER) and returns it upper-cased; a letter key counts
// in either case. Every other key, extended keys included, is ignored
// without a sound.
char WaitForOneOf(Platform& platform, std::string_view accepted);
// Waits for any key and returns it upper-cased ('\0' for an extended key).
char WaitForAnyKey(Platform& platform);

// --- implementation of the templates ---

// `row`: where the question stood.
void RefuseAnswer(Platform& platform, const Question& question, int row);

template <typename Value>
std::optional<Value> AskNumberUntilAccepted(
    Platform& platform, const Question& question,
    const std::function<std::optional<Value>(float)>& accept) {
  for (;;) {
    question.layout(platform.screen());
    const int row = platform.screen().cursorRow();
    const std::optional<float> answer =
        AskNumberUnlessEscaped(platform, question.prompt, question.form, question.escapeLeaves);
    if (!answer) return std::nullopt;
    const float typed = *answer;
    if (typed == 0 && question.zeroLeaves) return std::nullopt;
    if (auto value = accept(typed)) return value;
    RefuseAnswer(platform, question, row);
  }
}

template <typename Value>
std::optional<Value> AskTextUntilAccepted(
    Platform& platform, const Question& question,
    const std::function<std::optional<Value>(const std::string&)>& accept) {
  for (;;) {
    question.layout(platform.screen());
    const int row = platform.screen().cursorRow();
    const std::optional<std::string> answer = AskTextUnlessEscaped(
        platform, question.prompt, question.form, question.textRule, question.escapeLeaves);
    if (!answer) return std::nullopt;
    const std::string& typed = *answer;
    if (typed.empty() && question.zeroLeaves) return std::nullopt;
    if (auto value = accept(typed)) return value;
    RefuseAnswer(platform, question, row);
  }
}

}  // namespace civ
