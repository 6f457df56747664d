#pragma once

namespace civ {

struct Session;

// The screen images and the adapter pages the colour display keeps them in.
inline constexpr const char* kColourTitleImage = "SC1C7000.SCR";
inline constexpr const char* kColourMainImage = "SC2C7000.SCR";
inline constexpr const char* kMonoTitleImage = "SC1M7000.SCR";
inline constexpr const char* kMonoMainImage = "SC2M7000.SCR";
inline constexpr int kTitlePage = 1;
inline constexpr int kMainPage = 2;

// For the display kind the settings name. Colour: loads both images into
// pages 1 and 2 and shows page 1. Monochrome: loads the title image onto the
// visible screen. Switches the adapter to the display kind first. Each
// image's loading is a step of its own for the failure handler.
void ShowTitleScreen(Session& session);
// Colour: shows page 2. Monochrome: loads the main image from disk again.
// Then rows 19 to 25 become the text window, cursor at row 19, column 1.
void ShowMainScreen(Session& session);

}  // namespace civ
