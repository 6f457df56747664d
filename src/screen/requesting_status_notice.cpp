/*
 * Shows and removes the notice; ReadStarts clears first, since clearing after the write would wipe
 * the text.
 */
#include "screen/requesting_status_notice.h"

#include "screen/text_window.h"

namespace civ {

void RequestingStatusNotice::ReadStarts() {
  TextAdapter& screen = platform_.screen();
  ClearTextWindow(screen);
  WriteAt(screen, kMessageRow, 28, "** REQUESTING STATUS **");
}

void RequestingStatusNotice::ModeAnswered() {
  ClearTextWindow(platform_.screen());
}

}  // namespace civ
