/*
 * Loads the colour or monochrome pictures and shows them. In colour, ShowTitleScreen must run
 * first, because it fills kMainPage, which ShowMainScreen only copies.
 */
#include "screen/screen_image.h"
#include "screen/screens.h"

namespace civ {

void ShowTitleScreen(Platform& platform, bool colour) {
  TextAdapter& screen = platform.screen();
  if (screen.colour() != colour) screen.SetKind(colour);
  if (colour) {
    LoadImageToPage(platform, kColourTitleImage, kTitlePage);
    LoadImageToPage(platform, kColourMainImage, kMainPage);
    screen.CopyPage(kTitlePage, 0);
  } else {
    LoadImageToOwnAddress(platform, kMonoTitleImage);
  }
}

void ShowMainScreen(Platform& platform, bool colour) {
  TextAdapter& screen = platform.screen();
  if (colour) {
    screen.CopyPage(kMainPage, 0);
  } else {
    // Read again every time, so an edited image shows at once.
    LoadImageToOwnAddress(platform, kMonoMainImage);
  }
  // Confines later clears and scrolling to row 19 and below, so the picture above stays.
  screen.SetTextWindow(kTextWindowTop, kScreenRows);
  screen.Locate(kTextWindowTop, 1);
}

}  // namespace civ
