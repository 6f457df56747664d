/*
 * Checks the parser of saved screen images on byte strings built in memory, a seven-byte header
 * followed by the cells. The length in the header decides how many cells are kept, and a length
 * that is too large or that the data cannot fill has to raise a DeviceError naming the file.
 */
#include "screen/screen_image.h"

#include <gtest/gtest.h>

#include "platform/device_error.h"

namespace civ {
namespace {

// The length in the header and the number of data bytes are separate, so a test can make them
// disagree.
std::string Image(std::uint16_t segment, std::uint16_t offset, std::uint16_t length,
                  std::size_t dataBytes) {
  // Words are stored low byte first: 4000 is 0x0FA0 and becomes A0 0F. The casts are needed
  // because braces forbid narrowing to char.
  std::string bytes{'\xFD',
                    static_cast<char>(segment & 0xFF),
                    static_cast<char>(segment >> 8),
                    static_cast<char>(offset & 0xFF),
                    static_cast<char>(offset >> 8),
                    static_cast<char>(length & 0xFF),
                    static_cast<char>(length >> 8)};
  bytes.append(dataBytes, 'x');
  return bytes;
}

TEST(ScreenImage, ReadsHeaderAndCells) {
  const ScreenImage image = ParseScreenImage(Image(0xB000, 0x0010, 4000, 4000), "A.SCR");
  EXPECT_EQ(image.segment, 0xB000);
  EXPECT_EQ(image.offset, 0x0010);
  EXPECT_EQ(image.cells.size(), 4000u);
}

TEST(ScreenImage, IgnoresBytesAfterTheCells) {
  EXPECT_EQ(ParseScreenImage(Image(0xB800, 0, 10, 20), "A.SCR").cells.size(), 10u);
}

TEST(ScreenImage, RefusesLengthsThatWouldOverrun) {
  struct Bad {
    std::string bytes;
    ErrorCode code;
  };
  // 3999 bytes are one short of the 4000 announced, and the cut to 6 bytes breaks off inside the
  // header. The Overflow cases do carry all their data, so only the size itself can be the reason.
  for (const Bad& bad : {Bad{Image(0xB800, 0, 4000, 3999), ErrorCode::InputPastEndOfFile},
                         Bad{Image(0xB800, 0, 4000, 0).substr(0, 6), ErrorCode::InputPastEndOfFile},
                         Bad{"", ErrorCode::InputPastEndOfFile},
                         Bad{Image(0xB800, 0, 0xFFFF, 0xFFFF), ErrorCode::Overflow},
                         Bad{Image(0xB800, 0, 4097, 4097), ErrorCode::Overflow}}) {
    try {
      ParseScreenImage(bad.bytes, "BAD.SCR");
      // Without this, a parser that accepted the bad image would pass unnoticed.
      ADD_FAILURE() << "accepted an image of " << bad.bytes.size() << " bytes";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), bad.code);
      EXPECT_EQ(error.subject(), "BAD.SCR");
    }
  }
}

}  // namespace
}  // namespace civ
