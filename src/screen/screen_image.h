#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace civ {

// A screen image file: a 7-byte header (type, load segment and offset, data
// length N, little-endian) and N bytes of screen memory.
struct ScreenImage {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::vector<std::uint8_t> cells;
};

// Throws DeviceError for a header that is cut short or whose length runs past
// the file (InputPastEndOfFile) or past a page (Overflow); never overruns.
ScreenImage ParseScreenImage(std::string_view bytes, const std::string& name);

// Loads an image into a page of the adapter.
void LoadImageToPage(Platform& platform, const std::string& name, int page);
// Loads an image to the address in its own header, which must lie in the
// visible page (monochrome B000:0000 or colour B800:0000 based).
void LoadImageToOwnAddress(Platform& platform, const std::string& name);
// Copies a parsed image to its own address in the visible page; throws
// DeviceError for an address outside it or an image that would run past it.
void PlaceAtOwnAddress(TextAdapter& screen, const ScreenImage& image, const std::string& name);

}  // namespace civ
