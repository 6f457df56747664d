#pragma once

#include <optional>
#include <string_view>

#include "screen/prompts.h"

namespace civ {

// A question of the directory screen: on row 25 after the message line is
// cleared, the cursor left on the line after ENTER, asked again until the
// answer is acceptable (0 and an empty line too).
inline Question DirectoryQuestion(std::string_view prompt) {
  return {.prompt = prompt,
          .layout = QuestionOnMessageLine,
          .form = AnswerForm::MessageLine,
          .zeroLeaves = false,
          .textRule = TextRule::FileField};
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
