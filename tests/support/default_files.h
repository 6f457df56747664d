#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace civ::test {

class InMemoryFiles;

// COM1 for the receiver, COM2 for the terminal, colour, key beeps on, a scan
// delay of 3 seconds.
inline constexpr std::string_view kDefaultSettings = " 1 , 2 , 1 , 1 , 3 \r\n";
// Monochrome, otherwise the same.
inline constexpr std::string_view kMonochromeSettings = " 1 , 2 , 0 , 1 , 3 \r\n";
inline constexpr std::string_view kEmptyDirectory = " 0 \r\n";

inline constexpr std::uint16_t kColourSegment = 0xB800;
inline constexpr std::uint16_t kMonochromeSegment = 0xB000;

// A full-screen image file: the 7-byte header (type FD, segment, offset,
// length 4000) and 80 x 25 cells, blank except for the rows given, which are
// written from row 1, column 1 on, cut at 80 columns.
std::string MakeScreenImage(std::uint16_t segment, const std::vector<std::string>& rows,
                            std::uint8_t attribute = 0x07);

// The first row of each stand-in image, used when data/ has no drawn image.
inline constexpr std::string_view kColourTitleText = "TITLE COLOUR";
inline constexpr std::string_view kColourMainText = "MAIN COLOUR";
inline constexpr std::string_view kMonoTitleText = "TITLE MONO";
inline constexpr std::string_view kMonoMainText = "MAIN MONO";

// R7000.PIF (kDefaultSettings), R7000.DIR (empty) and the four screen
// images: the drawn ones from the source tree's data/ where they exist,
// otherwise stand-ins.
void PutDefaultFiles(InMemoryFiles& files);

}  // namespace civ::test
