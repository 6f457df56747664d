#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/station_directory.h"

namespace civ {

// The slots a CSV row may name: those the directory screen can fill.
inline constexpr int kLastCsvSlot = 481;
inline constexpr std::size_t kNameLength = 30;

// The header line of the CSV layout, without its line end.
extern const char* const kCsvHeader;

// The directory as CSV: the header, then one row per slot holding anything,
// in slot order: Location is the slot, the frequency in MHz with six
// decimals, the mode mapped (CsvModeOf), every other column its neutral
// value. Lines end with CR LF.
std::string DirectoryToCsv(const StationDirectory& directory);

struct CsvImport {
  StationDirectory directory;  // the one imported into, with the rows put in
  int imported = 0;
  // Of the imported rows, those that took a slot holding another station.
  int replaced = 0;
  // One line per row left out: "row 4: frequency 1296.1 MHz is outside 25 to
  // 999.999 MHz".
  std::vector<std::string> skipped;
  // Set when the CSV cannot be read at all (no header with the columns
  // needed); nothing is imported then.
  std::string refusal;
};

// Pure: the rows of `csv` put into a copy of `into`. Columns are found by
// the header's names (Location is optional; Name, Frequency and Mode are
// needed). A row with a Location takes that slot; the rows without one then
// fill the free slots from the lowest up. Names are cut to 30 characters,
// their control characters become blanks, and a name the directory file
// could not carry as it stands has its double quotes turned into
// apostrophes. Each frequency is kept in its shortest
// decimal form (146.52, not 146.520000). A row whose Location is not a slot
// from 1 to 481, whose frequency is not a number from 25 to 999.999 MHz,
// whose mode has no counterpart, or for which no slot is free, is skipped.
CsvImport ImportCsv(std::string_view csv, const StationDirectory& into);

}  // namespace civ
