// The files shipped in data/ as the program will read them: the loader must
// take the four images, the main screen must leave the text window to the
// program, and a checkout must not have rewritten the line ends.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "screen/screen_image.h"

namespace civ {
namespace {

std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(CIV_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Shipped {
  const char* name;
  std::uint16_t segment;
  std::uint16_t offset;
  bool mainScreen;
};

constexpr Shipped kImages[] = {
    {"SC1C7000.SCR", 0xB800, 0x1000, false},
    {"SC2C7000.SCR", 0xB800, 0x2000, true},
    {"SC1M7000.SCR", 0xB000, 0x0000, false},
    {"SC2M7000.SCR", 0xB000, 0x0000, true},
};

std::string RowText(const ScreenImage& image, int row) {
  std::string text;
  for (int column = 0; column < 80; ++column)
    text += static_cast<char>(image.cells[(row - 1) * 160 + column * 2]);
  return text;
}

TEST(ShippedScreens, LoadAsFullScreensAtTheirAddresses) {
  for (const Shipped& shipped : kImages) {
    SCOPED_TRACE(shipped.name);
    const std::string bytes = ReadData(shipped.name);
    ASSERT_EQ(bytes.size(), 4007u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xFD);
    const ScreenImage image = ParseScreenImage(bytes, shipped.name);
    EXPECT_EQ(image.segment, shipped.segment);
    EXPECT_EQ(image.offset, shipped.offset);
    ASSERT_EQ(image.cells.size(), 4000u);
  }
}

TEST(ShippedScreens, MainScreenListsEveryCommandAndLeavesTheTextWindowBlank) {
  for (const Shipped& shipped : kImages) {
    if (!shipped.mainScreen) continue;
    SCOPED_TRACE(shipped.name);
    const ScreenImage image = ParseScreenImage(ReadData(shipped.name), shipped.name);
    ASSERT_EQ(image.cells.size(), 4000u);
    for (std::size_t i = 18 * 160; i < 4000; i += 2) {
      ASSERT_EQ(image.cells[i], ' ') << "row " << i / 160 + 1;
      ASSERT_EQ(image.cells[i + 1], 0x07) << "row " << i / 160 + 1;
    }
    // Each key shows as a cap: the key alone between two blanks.
    for (char key : std::string("FMSUDWLCVTBOE#&")) {
      bool found = false;
      for (int row = 1; row <= 18 && !found; ++row)
        found = RowText(image, row).find(std::string{' ', key, ' '}) != std::string::npos;
      EXPECT_TRUE(found) << "key " << key;
    }
  }
}

TEST(ShippedScreens, TitleInvitesAKey) {
  for (const Shipped& shipped : kImages) {
    if (shipped.mainScreen) continue;
    SCOPED_TRACE(shipped.name);
    const ScreenImage image = ParseScreenImage(ReadData(shipped.name), shipped.name);
    bool found = false;
    for (int row = 1; row <= 25 && !found; ++row)
      found = RowText(image, row).find("Press any key") != std::string::npos;
    EXPECT_TRUE(found);
  }
}

TEST(ShippedScreens, SampleSettingsAreByteExact) {
  EXPECT_EQ(ReadData("R7000.PIF"), std::string(" 1 , 2 , 1 , 1 , 3 \r\n"));
}

}  // namespace
}  // namespace civ
