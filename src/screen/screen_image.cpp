/*
 * Parses screen image files and copies their cells into adapter pages. Both loaders parse the
 * whole file first, so a malformed one throws before any cell on the screen changes.
 * LoadImageToPage disregards the address in the header, while PlaceAtOwnAddress turns it into an
 * offset in page 0.
 */
#include "screen/screen_image.h"

#include <algorithm>

#include "platform/device_error.h"

namespace civ {
namespace {

constexpr std::size_t kHeaderBytes = 7;
constexpr std::uint32_t kMonoBase = 0xB0000;
constexpr std::uint32_t kColourBase = 0xB8000;

// The bytes go through uint8_t so that a char above 0x7F is not sign-extended: 0x00, 0xB8 gives
// 0xB800. The caller makes sure that at + 1 is within the data.
std::uint16_t Little16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

}  // namespace

ScreenImage ParseScreenImage(std::string_view bytes, const std::string& name) {
  if (bytes.size() < kHeaderBytes)
    throw DeviceError(ErrorCode::InputPastEndOfFile, name, "screen image header cut short");
  ScreenImage image;
  image.segment = Little16(bytes, 1);
  image.offset = Little16(bytes, 3);
  const std::size_t length = Little16(bytes, 5);
  if (length > static_cast<std::size_t>(kPageBytes))
    throw DeviceError(ErrorCode::Overflow, name, "screen image longer than a page");
  // The subtraction cannot wrap, as the header's size was checked above. Bytes beyond the stated
  // length are ignored.
  if (length > bytes.size() - kHeaderBytes)
    throw DeviceError(ErrorCode::InputPastEndOfFile, name,
                      "screen image shorter than its header says");
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + kHeaderBytes;
  image.cells.assign(data, data + length);
  return image;
}

void LoadImageToPage(Platform& platform, const std::string& name, int page) {
  const ScreenImage image = ParseScreenImage(platform.files.ReadWhole(name), name);
  auto target = platform.screen().Page(page);
  // An image shorter than the page leaves the rest of the page as it was.
  std::copy(image.cells.begin(), image.cells.end(), target.begin());
}

void LoadImageToOwnAddress(Platform& platform, const std::string& name) {
  PlaceAtOwnAddress(platform.screen(), ParseScreenImage(platform.files.ReadWhole(name), name),
                    name);
}

void PlaceAtOwnAddress(TextAdapter& screen, const ScreenImage& image, const std::string& name) {
  // Real-mode addressing: B800:0010 gives 0xB8010, which is offset 16 in the colour page.
  const std::uint32_t linear = static_cast<std::uint32_t>(image.segment) * 16 + image.offset;
  std::uint32_t offset = 0;
  if (linear >= kColourBase && linear < kColourBase + kPageBytes) {
    offset = linear - kColourBase;
  } else if (linear >= kMonoBase && linear < kMonoBase + kPageBytes) {
    offset = linear - kMonoBase;
  } else {
    throw DeviceError(ErrorCode::IllegalFunctionCall, name,
                      "screen image address outside the screen");
  }
  // The start alone being on the page is not enough: a full-page image at offset 16 is refused
  // here, before anything is copied.
  if (offset + image.cells.size() > static_cast<std::size_t>(kPageBytes))
    throw DeviceError(ErrorCode::Overflow, name, "screen image runs past the screen");
  auto target = screen.Page(0);
  std::copy(image.cells.begin(), image.cells.end(), target.begin() + offset);
}

}  // namespace civ
