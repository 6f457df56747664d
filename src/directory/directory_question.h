#pragma once

#include <optional>
#include <string_view>

#include "screen/prompts.h"

namespace civ {

// The questions of L, B and E tell, at the right of the message line, that
// ESC leaves them; the answer is typed over the hint if it runs that far.
inline constexpr std::string_view kEscapeHint = "<ESC> BACK TO MENU";
inline constexpr int kEscapeHintColumn = 62;

// The message line cleared, the ESC hint at its right, the cursor at column 1.
void QuestionWithEscapeHint(TextAdapter& screen);

// A question of L, B and E on the directory screen: on row 25 after the
// message line is cleared, the cursor left on the line after ENTER, asked
// again until the answer is acceptable (0 and an empty line too). ESC as the
// first key leaves it without a value, so that a load or an edit chosen by
// mistake costs nothing.
inline Question DirectoryQuestion(std::string_view prompt) {
  return {.prompt = prompt,
          .layout = QuestionWithEscapeHint,
          .form = AnswerForm::MessageLine,
          .zeroLeaves = false,
          .textRule = TextRule::FileField,
          .escapeLeaves = true};
}

// The whole part of a typed number when it lies within lowest..highest: the
// directory's prompts expect whole numbers and read a fraction as its whole
// part, so 12.7 names 12 and 0.5 names nothing.
inline std::optional<int> WholePartWithin(float typed, int lowest, int highest) {
  if (!(typed >= static_cast<float>(lowest) && typed < static_cast<float>(highest) + 1))
    return std::nullopt;
  return static_cast<int>(typed);
}

}  // namespace civ
