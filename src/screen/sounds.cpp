#include "screen/sounds.h"

#include <array>
#include <cstdint>

#include "platform/wait.h"

namespace civ {

void KeyClick(Platform& platform, const Settings& settings) {
  if (settings.KeyClicksOn()) platform.speaker.Tone(2500, 1);
}

void ErrorBuzz(Platform& platform) {
  platform.speaker.Tone(50, 5);
}

namespace {

// Foreground and background swapped; blink stays off so the row does not
// start blinking where the foreground was bright.
std::uint8_t Inverted(std::uint8_t attribute) {
  return static_cast<std::uint8_t>(((attribute & 0x07) << 4) | ((attribute >> 4) & 0x07));
}

std::size_t AttributeOffset(int row, int column) {
  return static_cast<std::size_t>(((row - 1) * kScreenColumns + (column - 1)) * kCellBytes + 1);
}

void FlashRow(Platform& platform, int row) {
  TextAdapter& screen = platform.screen();
  std::array<std::uint8_t, kScreenColumns> before{};
  std::array<std::uint8_t, kScreenColumns> flashed{};
  {
    const auto page = screen.Page(0);
    for (int column = 1; column <= kScreenColumns; ++column) {
      std::uint8_t& attribute = page[AttributeOffset(row, column)];
      before[column - 1] = attribute;
      flashed[column - 1] = attribute = Inverted(attribute);
    }
  }
  Pause(platform, kRefusalFlashTicks / kTicksPerSecond);
  // A cell written meanwhile (a served handler) keeps what it was given.
  const auto page = screen.Page(0);
  for (int column = 1; column <= kScreenColumns; ++column) {
    std::uint8_t& attribute = page[AttributeOffset(row, column)];
    if (attribute == flashed[column - 1]) attribute = before[column - 1];
  }
}

}  // namespace

void RefuseTypedAnswer(Platform& platform, int row) {
  ErrorBuzz(platform);
  if (platform.display.flashRefusals() && row >= 1 && row <= kScreenRows) FlashRow(platform, row);
}

}  // namespace civ
