#include "directory/directory_csv.h"

#include <cstdio>
#include <optional>

#include "directory/csv_modes.h"
#include "directory/csv_rows.h"
#include "link/frequency_bcd.h"
#include "link/tune_frequency.h"
#include "model/answer_parsing.h"
#include "model/directory_file.h"
#include "platform/device_error.h"

namespace civ {

const char* const kCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL";

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Byte-order mark a spreadsheet may put before the header.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Filled(const StationEntry& entry) {
  return !entry.name.empty() || !entry.frequency.empty() || !entry.mode.empty();
}

std::string SixDecimals(std::string_view megahertz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", LeadingValue(megahertz));
  return text;
}

struct Columns {
  int location = -1;
  int name = -1;
  int frequency = -1;
  int mode = -1;
};

int ColumnNamed(const std::vector<std::string>& header, std::string_view name) {
  for (std::size_t k = 0; k < header.size(); ++k)
    if (header[k] == name) return static_cast<int>(k);
  return -1;
}

std::string FieldAt(const CsvRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return {};
  return row.fields[static_cast<std::size_t>(column)];
}

bool AllDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "0146.520000" as "146.52": plain digits and one point only, nothing
// rounded, so the text means exactly what the row said.
std::optional<std::string> ShortestDecimal(std::string_view text) {
  const auto point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
  if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() + fraction.size() == 0)
    return std::nullopt;
  whole.erase(0, whole.find_first_not_of('0'));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (fraction.empty()) return whole.empty() ? "0" : whole;
  return whole + "." + fraction;
}

// A name that would not read back from the file as it stands keeps its
// letters and loses its double quotes: one at its start, or inside the
// quotes a comma calls for, would shift every later field of the file.
// Control characters become blanks first: no key types them, and a 1A
// would end the file where it stands, a CR or LF split its line.
std::string CarriedName(std::string name) {
  if (name.size() > kNameLength) name.resize(kNameLength);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  StationDirectory probe;
  probe.count = 1;
  probe.Slot(1).name = name;
  try {
    if (ParseDirectory(FormatDirectory(probe)).Slot(1).name == name) return name;
  } catch (const DeviceError&) {
    // An opening quote never closed swallows the rest of the file.
  }
  for (char& c : name)
    if (c == '"') c = '\'';
  return name;
}

struct Placed {
  int rowNumber = 0;
  int slot = 0;  // 0: the next free slot
  StationEntry entry;
};

std::string RowPrefix(const CsvRow& row) {
  return "row " + std::to_string(row.number) + ": ";
}

// The row as a station and the slot it names, or why it is left out.
std::optional<Placed> Place(const CsvRow& row, const Columns& columns, std::string& why) {
  Placed placed{row.number, 0, {}};
  const std::string location = FieldAt(row, columns.location);
  if (!location.empty()) {
    const bool slot = AllDigits(location) && location.size() <= 3 && std::stoi(location) >= 1 &&
                      std::stoi(location) <= kLastCsvSlot;
    if (!slot) {
      why = RowPrefix(row) + "location " + location + " is not a slot from 1 to " +
            std::to_string(kLastCsvSlot);
      return std::nullopt;
    }
    placed.slot = std::stoi(location);
  }
  const std::string frequency = FieldAt(row, columns.frequency);
  const auto shortest = ShortestDecimal(frequency);
  if (!shortest || !FrequencyToBcd(*shortest)) {
    why = RowPrefix(row) + "frequency '" + frequency + "' is not a number of MHz";
    return std::nullopt;
  }
  if (!InTuningRange(LeadingSingle(*shortest))) {
    why = RowPrefix(row) + "frequency " + *shortest + " MHz is outside 25 to 999.999 MHz";
    return std::nullopt;
  }
  const std::string mode = FieldAt(row, columns.mode);
  const auto form = DirectoryModeOf(mode);
  if (!form) {
    why = RowPrefix(row) + "mode '" + mode + "' has no counterpart on the receiver";
    return std::nullopt;
  }
  placed.entry = {CarriedName(FieldAt(row, columns.name)), *shortest, *form};
  return placed;
}

void PutInto(CsvImport& result, int slot, const StationEntry& entry) {
  StationEntry& held = result.directory.Slot(slot);
  if (Filled(held) && held != entry) ++result.replaced;
  held = entry;
  ++result.imported;
  if (SlotsFor(result.directory.count) < slot) result.directory.count = static_cast<float>(slot);
}

}  // namespace

std::string DirectoryToCsv(const StationDirectory& directory) {
  std::string out = kCsvHeader;
  out += kLineEnd;
  const double slots = SlotsFor(directory.count);
  const int slotCount = slots > kDirectorySlots ? kDirectorySlots : static_cast<int>(slots);
  for (int number = 1; number <= slotCount; ++number) {
    const StationEntry& entry = directory.Slot(number);
    if (!Filled(entry)) continue;
    out += std::to_string(number) + "," + CsvField(entry.name) + "," +
           SixDecimals(entry.frequency) + ",,0.000000,,88.5,88.5,023,NN," +
           CsvField(CsvModeOf(entry.mode)) + ",5.00,,,,,";
    out += kLineEnd;
  }
  return out;
}

CsvImport ImportCsv(std::string_view csv, const StationDirectory& into) {
  CsvImport result;
  result.directory = into;
  if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
  const std::vector<CsvRow> rows = ReadCsvRows(csv);
  if (rows.empty()) {
    result.refusal = "it holds no header line";
    return result;
  }
  const auto& header = rows.front().fields;
  const Columns columns{ColumnNamed(header, "Location"), ColumnNamed(header, "Name"),
                        ColumnNamed(header, "Frequency"), ColumnNamed(header, "Mode")};
  for (const auto& [column, name] : {std::pair{columns.name, "Name"},
                                     {columns.frequency, "Frequency"},
                                     {columns.mode, "Mode"}}) {
    if (column < 0) {
      result.refusal = std::string("its header has no ") + name + " column";
      return result;
    }
  }

  std::vector<Placed> unlocated;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    std::string why;
    const auto placed = Place(rows[k], columns, why);
    if (!placed)
      result.skipped.push_back(why);
    else if (placed->slot == 0)
      unlocated.push_back(*placed);
    else
      PutInto(result, placed->slot, placed->entry);
  }
  // After the rows that named their slots, so that none is taken from them.
  int freeSlot = 1;
  for (const Placed& placed : unlocated) {
    while (freeSlot <= kLastCsvSlot && Filled(result.directory.Slot(freeSlot))) ++freeSlot;
    if (freeSlot > kLastCsvSlot) {
      result.skipped.push_back("row " + std::to_string(placed.rowNumber) + ": no slot from 1 to " +
                               std::to_string(kLastCsvSlot) + " is free");
      continue;
    }
    PutInto(result, freeSlot, placed.entry);
  }
  return result;
}

}  // namespace civ
