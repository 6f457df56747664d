/*
 * Puts the title and main screens on page 0, the visible one. In colour ShowTitleScreen has to run
 * first, because ShowMainScreen merely copies the page it filled; in monochrome each call reads
 * its own image from disk straight onto page 0.
 */
#include "screen/screens.h"

#include "model/retrying.h"
#include "model/settings.h"
#include "screen/screen_image.h"
#include "screen/text_window.h"

namespace civ {

void ShowTitleScreen(Session& session) {
  Platform& platform = session.platform;
  TextAdapter& screen = platform.screen();
  const bool colour = session.settings.IsColour();
  if (screen.colour() != colour) screen.SetKind(colour);
  if (colour) {
    RetryingByName(session, StepKind::ScreenImage, kColourTitleImage,
                   [&](const std::string& name) { LoadImageToPage(platform, name, kTitlePage); });
    // Loaded now so that the main screen later appears without a disk read.
    RetryingByName(session, StepKind::ScreenImage, kColourMainImage,
                   [&](const std::string& name) { LoadImageToPage(platform, name, kMainPage); });
    // Copied after both loads have returned, so the title shows only once both pages are filled.
    screen.CopyPage(kTitlePage, 0);
  } else {
    RetryingByName(session, StepKind::ScreenImage, kMonoTitleImage,
                   [&](const std::string& name) { LoadImageToOwnAddress(platform, name); });
  }
}

void ShowMainScreen(Session& session) {
  Platform& platform = session.platform;
  TextAdapter& screen = platform.screen();
  if (session.settings.IsColour()) {
    screen.CopyPage(kMainPage, 0);
  } else {
    // Read again every time, so an edited image shows at once.
    RetryingByName(session, StepKind::ScreenImage, kMonoMainImage,
                   [&](const std::string& name) { LoadImageToOwnAddress(platform, name); });
  }
  screen.SetTextWindow(kTextWindowTop, kScreenRows);
  screen.Locate(kTextWindowTop, 1);
}

}  // namespace civ
