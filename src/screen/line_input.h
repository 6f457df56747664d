#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/answer_parsing.h"
#include "platform/platform.h"

namespace civ {

// Where typed answers leave the cursor, and how a refused answer is asked
// again.
enum class AnswerForm {
  // The cursor moves to the next line after ENTER; a refused answer is
  // followed by "Redo from start" and the whole prompt again.
  Window,
  // The station directory's prompts on row 25: the cursor stays on the line
  // after ENTER; a refused answer is followed by "Redo from start" and "? "
  // alone.
  MessageLine,
};

// Which text answers a text prompt takes.
enum class TextRule {
  Plain,      // ParseTextAnswer
  FileField,  // ParseFieldAnswer: the answer is stored in a file
};

// The longest line the operator can type; further keys are ignored.
inline constexpr std::size_t kMaxAnswerLength = 255;

// Reads one line at the cursor: printable keys are echoed, BACKSPACE erases
// the last one, ENTER ends; extended keys and other control keys are ignored.
// After ENTER the cursor moves to the next line (AnswerForm::Window) or stays.
std::string ReadLine(Platform& platform, AnswerForm form);
// ReadLine, except that ESC as the first key ends it at once with nullopt
// (nothing echoed, the cursor left where it was).
std::optional<std::string> ReadLineUnlessEscaped(Platform& platform, AnswerForm form);

// Writes the prompt and "? " at the cursor and reads until the answer is a
// single number.
float AskNumber(Platform& platform, std::string_view prompt, AnswerForm form = AnswerForm::Window);

// Writes the prompt and "? " at the cursor and reads a text answer.
std::string AskText(Platform& platform, std::string_view prompt,
                    AnswerForm form = AnswerForm::Window, TextRule rule = TextRule::Plain);

// As AskNumber and AskText, except that with `escapeLeaves` ESC as the first
// key of a line (the first answer or one after "Redo from start") gives
// nullopt at once.
std::optional<float> AskNumberUnlessEscaped(Platform& platform, std::string_view prompt,
                                            AnswerForm form, bool escapeLeaves = true);
std::optional<std::string> AskTextUnlessEscaped(Platform& platform, std::string_view prompt,
                                                AnswerForm form, TextRule rule,
                                                bool escapeLeaves = true);

}  // namespace civ
