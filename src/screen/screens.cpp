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
    Retrying(session, StepKind::ScreenImage, [&] { LoadImageToPage(platform, kColourTitleImage, kTitlePage); });
    Retrying(session, StepKind::ScreenImage, [&] { LoadImageToPage(platform, kColourMainImage, kMainPage); });
    screen.CopyPage(kTitlePage, 0);
  } else {
    Retrying(session, StepKind::ScreenImage, [&] { LoadImageToOwnAddress(platform, kMonoTitleImage); });
  }
}

void ShowMainScreen(Session& session) {
  Platform& platform = session.platform;
  TextAdapter& screen = platform.screen();
  if (session.settings.IsColour()) {
    screen.CopyPage(kMainPage, 0);
  } else {
    // Read again every time, so an edited image shows at once.
    Retrying(session, StepKind::ScreenImage, [&] { LoadImageToOwnAddress(platform, kMonoMainImage); });
  }
  screen.SetTextWindow(kTextWindowTop, kScreenRows);
  screen.Locate(kTextWindowTop, 1);
}

}  // namespace civ
