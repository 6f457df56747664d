/*
 * Fills an in-memory file set with the settings, directory and screen images a session starts
 * from. Each image comes from the source tree when its file opens there, and is otherwise built
 * with one line of text, so tests can run without the drawn images.
 */
#include "support/default_files.h"

#include <fstream>
#include <sstream>

#include "platform/text_adapter.h"
#include "screen/screens.h"
#include "support/in_memory_files.h"

namespace civ::test {
namespace {

constexpr int kImageBytes = kScreenRows * kScreenColumns * kCellBytes;

// Low byte first whatever the host's byte order: 0xB800 goes out as 00 B8.
void PutLittleEndian(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// The drawn image from the source tree, or nothing when there is none yet.
bool ReadDataFile(const std::string& name, std::string& bytes) {
  std::ifstream in(std::string(CIV_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

void PutImage(InMemoryFiles& files, const char* name, std::uint16_t segment,
              std::string_view text) {
  std::string bytes;
  // The segment and text count only here; a drawn image is stored byte for byte, with its own
  // header.
  if (!ReadDataFile(name, bytes)) bytes = MakeScreenImage(segment, {std::string(text)});
  files.Put(name, std::move(bytes));
}

}  // namespace

std::string MakeScreenImage(std::uint16_t segment, const std::vector<std::string>& rows,
                            std::uint8_t attribute) {
  std::string image;
  image += static_cast<char>(0xFD);
  PutLittleEndian(image, segment);
  PutLittleEndian(image, 0);
  PutLittleEndian(image, kImageBytes);
  std::string cells(kImageBytes, '\0');
  // Each cell is a character byte followed by its attribute byte, so blanks still carry the
  // attribute.
  for (int cell = 0; cell < kScreenRows * kScreenColumns; ++cell) {
    cells[cell * 2] = ' ';
    cells[cell * 2 + 1] = static_cast<char>(attribute);
  }
  // Rows and columns past the screen are dropped. Only the character byte is replaced: row index
  // 1, column index 2 lands at byte (80 + 2) * 2 = 164.
  for (std::size_t row = 0; row < rows.size() && row < kScreenRows; ++row) {
    for (std::size_t column = 0; column < rows[row].size() && column < kScreenColumns; ++column)
      cells[(row * kScreenColumns + column) * 2] = rows[row][column];
  }
  return image + cells;
}

void PutDefaultFiles(InMemoryFiles& files) {
  files.Put("R7000.PIF", std::string(kDefaultSettings));
  files.Put("R7000.DIR", std::string(kEmptyDirectory));
  PutImage(files, kColourTitleImage, kColourSegment, kColourTitleText);
  PutImage(files, kColourMainImage, kColourSegment, kColourMainText);
  PutImage(files, kMonoTitleImage, kMonochromeSegment, kMonoTitleText);
  PutImage(files, kMonoMainImage, kMonochromeSegment, kMonoMainText);
}

}  // namespace civ::test
