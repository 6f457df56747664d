/*
 * Supplies the question layouts, the refusal buzz and the single-key waits; both waits upper-case
 * the key, so callers compare with capitals only.
 */
#include "screen/prompts.h"

#include "platform/wait.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {

void QuestionOnRow20(TextAdapter& screen) {
  ClearTextWindow(screen);
  screen.NewLine();
}

void QuestionOnMessageLine(TextAdapter& screen) {
  ClearMessageLine(screen);
  screen.Locate(kMessageRow, 1);
}

void RefuseAnswer(Platform& platform, const Question& question, int row) {
  if (question.buzzWhenRefused) RefuseTypedAnswer(platform, row);
}

char WaitForOneOf(Platform& platform, std::string_view accepted) {
  for (;;) {
    // An extended key comes back as '\0' and is skipped before the search, whatever `accepted`
    // holds.
    const char key = WaitForAnyKey(platform);
    if (key != '\0' && accepted.find(key) != std::string_view::npos) return key;
  }
}

char WaitForAnyKey(Platform& platform) {
  return keys::UpperCase(WaitForKey(platform));
}

}  // namespace civ
