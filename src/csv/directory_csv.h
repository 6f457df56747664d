#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/station_directory.h"

namespace civ {

struct ReceiverProfile;

// The slots a CSV row may name: the whole directory.
inline constexpr int kLastCsvSlot = kDirectorySlots;
inline constexpr std::size_t kNameLength = 30;

// The header lines of the CSV layout, without their line ends: the current
// one, which export writes, and the older one without RxDtcsCode,
// CrossMode, Power and DVCODE.
extern const char* const kCsvHeader;
extern const char* const kOlderCsvHeader;

// The directory as CSV: the header, then one row per slot holding anything,
// in slot order: Location is the slot, the name in UTF-8, the frequency in
// MHz with six decimals, the mode mapped (CsvModeOf), every other column
// the neutral value memory editors write. Lines end with CR LF.
std::string DirectoryToCsv(const StationDirectory& directory);

struct CsvImport {
  StationDirectory directory;  // the one imported into, with the rows put in
  int imported = 0;
  // Of the imported rows, those that took a slot holding another station.
  int replaced = 0;
  // Those rows in row order, each with the slot it took.
  struct Replacement {
    int row = 0;
    int slot = 0;
  };
  std::vector<Replacement> replacements;
  // Rows left out because the directory holds the same station already.
  int alreadyThere = 0;
  // One line per row left out: "row 4: frequency 1296.1 MHz is outside 25 to
  // 999.999 MHz".
  std::vector<std::string> skipped;
  // One line per change to an imported row, in row order: "row 2: no
  // location; put in slot 7".
  std::vector<std::string> notes;
  // Set when the CSV cannot be read at all (no header with the columns
  // needed); nothing is imported then.
  std::string refusal;
};

// Pure: the rows of `csv` put into a copy of `into`. A UTF-8 byte-order mark,
// blank lines and lines starting with # are passed over; the first record
// is the header, whose names find the columns (Location is optional; Name,
// Frequency and Mode are needed). Rows are numbered by their line in the
// file.
//
// A row whose Location is a slot from 1 to 500 takes it; the rows whose
// Location is missing, not such a slot (a memory editor's 0), or named by an
// earlier row, then fill the free slots from the lowest up, each with a
// note. A row holding a station the directory holds already (same name,
// frequency and mode) is counted and left out, so a second import of a file
// changes nothing; "already" is judged against the directory as the import
// leaves it, so a station that only the file's own replacements would
// remove is written (where its row says, else in the lowest free slot, with
// a note) and no station held before vanishes unreplaced.
//
// Names come from UTF-8 into the PC character set, "?" with a note for what
// it lacks; control characters become blanks; a name is cut to 30
// characters with a note; a name the directory file could not carry as it
// stands has its double quotes turned into apostrophes, with a note. Modes
// are taken in any case (DirectoryModeOf). Each frequency is kept in its
// shortest decimal form (146.52, not 146.520000). A row whose frequency is
// not a number from 25 to 999.999 MHz, whose mode has no counterpart, or for
// which no slot is free, is skipped: the range is the receiver's profile's.
CsvImport ImportCsv(std::string_view csv, const StationDirectory& into,
                    const ReceiverProfile& profile);

}  // namespace civ
