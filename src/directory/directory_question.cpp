/*
 * Readies the message line for a prompt, homing the cursor last so text written next starts at the
 * left.
 */
#include "directory/directory_question.h"

#include "screen/text_window.h"

namespace civ {

void QuestionWithEscapeHint(TextAdapter& screen) {
  ClearMessageLine(screen);
  WriteAt(screen, kMessageRow, kEscapeHintColumn, kEscapeHint);
  screen.Locate(kMessageRow, 1);
}

}  // namespace civ
