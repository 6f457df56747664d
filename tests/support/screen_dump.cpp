/*
 * Renders a text screen as plain text and compares it with a golden file in the source tree, or
 * rewrites that file on request. Characters, attributes, cursor and border all go into the one
 * dump, so a change in one of them shows as a text difference. Failures are reported without
 * ending the test.
 */
#include "support/screen_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/pc_glyphs.h"

namespace civ::test {
namespace {

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string HexByte(std::uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string AttributeRuns(const TextAdapter& screen, int row) {
  std::string runs;
  int column = 1;
  while (column <= kScreenColumns) {
    const std::uint8_t attribute = screen.AttributeAt(row, column);
    int length = 0;
    // The first pass compares the cell with itself, so a run is at least one cell long and the
    // outer loop moves on. With 80 columns, 24 cells of 07 and then 56 of 70 give " 07x24 70x56".
    while (column <= kScreenColumns && screen.AttributeAt(row, column) == attribute) {
      ++column;
      ++length;
    }
    runs += ' ' + HexByte(attribute) + 'x' + std::to_string(length);
  }
  return runs;
}

bool UpdateRequested() {
  const char* value = std::getenv("CIV_UPDATE_GOLDEN");
  // Just the value 1 asks for an update; with the variable unset or set to "yes" the comparison
  // still runs.
  return value != nullptr && std::string(value) == "1";
}

}  // namespace

std::string ScreenDump(const TextAdapter& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    dump += TwoDigits(row) + " |";
    for (int column = 1; column <= kScreenColumns; ++column)
      dump += PcGlyph(screen.CharAt(row, column));
    dump += "|\n";
  }
  dump += "attributes\n";
  for (int row = 1; row <= kScreenRows; ++row)
    dump += TwoDigits(row) + AttributeRuns(screen, row) + '\n';
  dump += "cursor " + std::to_string(screen.cursorRow()) + ',' +
          std::to_string(screen.cursorColumn()) + " border " + std::to_string(screen.border()) +
          '\n';
  return dump;
}

std::string GoldenPath(const std::string& name) {
  // The length is checked first because size() - 4 would wrap round for a shorter name. "main" and
  // "main.txt" lead to the same file.
  const bool hasSuffix = name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
  return std::string(CIV_SOURCE_DIR) + "/tests/golden/" + name + (hasSuffix ? "" : ".txt");
}

void ExpectScreenMatches(const TextAdapter& screen, const std::string& goldenName) {
  const std::string path = GoldenPath(goldenName);
  const std::string actual = ScreenDump(screen);
  if (UpdateRequested()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode here and in the read below keeps line ends as they are on every platform, so the
    // comparison is byte for byte.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << actual;
    if (!out) ADD_FAILURE() << "cannot write golden screen " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden screen " << path
                  << " (run with CIV_UPDATE_GOLDEN=1 to write it); the screen is:\n"
                  << actual;
    return;
  }
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(expected.str(), actual)
      << "screen differs from " << path << " (CIV_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace civ::test
