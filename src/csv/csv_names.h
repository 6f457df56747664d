#pragma once

#include <string>
#include <string_view>

namespace civ {

// Station names between the UTF-8 of CSV files and the PC character set the
// directory holds and the screen shows.

struct PcName {
  std::string name;
  // Some character had no code of its own there and became "?": one the
  // PC cannot show, one the directory file cannot hold (its 0A, 0D and 1A
  // end lines or the file), or a byte that is not UTF-8.
  bool unknown = false;
};

// Control characters become blanks: no key types them, and the file could
// not carry some of them.
PcName PcNameOfUtf8(std::string_view utf8);

// Each code as the glyph the screen shows for it, so that the name reads
// the same in a spreadsheet.
std::string Utf8OfPcName(std::string_view name);

}  // namespace civ
