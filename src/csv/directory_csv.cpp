#include "csv/directory_csv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "csv/csv_modes.h"
#include "csv/csv_names.h"
#include "csv/csv_rows.h"
#include "link/frequency_bcd.h"
#include "link/receiver_profile.h"
#include "model/answer_parsing.h"
#include "model/directory_file.h"
#include "platform/device_error.h"

namespace civ {

const char* const kCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";
const char* const kOlderCsvHeader =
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

// The slot a Location names, or 0 for none.
int SlotNamed(std::string_view location) {
  int slot = 0;
  const auto [end, error] =
      std::from_chars(location.data(), location.data() + location.size(), slot);
  const bool whole =
      error == std::errc{} && end == location.data() + location.size() && AllDigits(location);
  return whole && slot >= 1 && slot <= kLastCsvSlot ? slot : 0;
}

struct Note {
  int row = 0;
  std::string text;
};

std::string RowPrefix(int row) {
  return "row " + std::to_string(row) + ": ";
}

std::string Quoted(std::string_view pcName) {
  std::string out = "'";
  out += Utf8OfPcName(pcName);
  out += '\'';
  return out;
}

// The name as the directory holds it, with a note for each change a reader
// of the list would not expect. A name that would not read back from the
// file as it stands keeps its letters and loses its double quotes: one at
// its start, or inside the quotes a comma calls for, would shift every later
// field of the file.
std::string CarriedName(std::string_view utf8, int row, std::vector<Note>& notes) {
  PcName converted = PcNameOfUtf8(utf8);
  std::string& name = converted.name;
  if (name.size() > kNameLength) {
    name.resize(kNameLength);
    notes.push_back({row, RowPrefix(row) + "name cut to 30 characters: " + Quoted(name)});
  }
  if (converted.unknown)
    notes.push_back({row, RowPrefix(row) + "name " + Quoted(name) +
                              " has ? for what the PC character set lacks"});
  if (!FieldReadsBack(name)) {
    std::ranges::replace(name, '"', '\'');
    notes.push_back({row, RowPrefix(row) + "double quotes in the name became apostrophes"});
  }
  return name;
}

// A station as the re-import compares it: its frequency by value of text,
// so "0145.500" in the directory is the row's 145.5.
std::string StationKey(const StationEntry& entry) {
  return entry.name + '\n' + ShortestDecimal(entry.frequency).value_or(entry.frequency) + '\n' +
         entry.mode;
}

struct Placed {
  int row = 0;
  std::string location;  // as the row wrote it
  int slot = 0;          // the slot it names; 0 for none
  StationEntry entry;
};

// The row as a station and the slot it names, or why it is left out.
std::optional<Placed> Place(const CsvRow& row, const Columns& columns,
                            const ReceiverProfile& profile, std::vector<Note>& notes,
                            std::string& why) {
  Placed placed{row.number, FieldAt(row, columns.location), 0, {}};
  placed.slot = SlotNamed(placed.location);
  const std::string frequency = FieldAt(row, columns.frequency);
  const auto shortest = ShortestDecimal(frequency);
  if (!shortest || !FrequencyToBcd(*shortest)) {
    why = RowPrefix(row.number) + "frequency '" + frequency + "' is not a number of MHz";
    return std::nullopt;
  }
  if (!profile.Tunable(*shortest)) {
    why =
        RowPrefix(row.number) + "frequency " + *shortest + " MHz is outside " + profile.RangeText();
    return std::nullopt;
  }
  const std::string mode = FieldAt(row, columns.mode);
  const auto form = DirectoryModeOf(mode);
  if (!form) {
    why = RowPrefix(row.number) + "mode '" + mode + "' has no counterpart on the receiver";
    return std::nullopt;
  }
  placed.entry = {CarriedName(FieldAt(row, columns.name), row.number, notes), *shortest, *form};
  return placed;
}

void PutInto(CsvImport& result, int row, int slot, const StationEntry& entry) {
  StationEntry& held = result.directory.Slot(slot);
  if (Filled(held) && held != entry) {
    ++result.replaced;
    result.replacements.push_back({row, slot});
  }
  held = entry;
  ++result.imported;
  if (SlotsFor(result.directory.count) < slot) result.directory.count = static_cast<float>(slot);
}

// Which stations of the directory imported into are still there once the
// import has put its rows in: a row whose station is there is left out, and
// one whose station only the import itself would remove is written. A row
// that names its slot replaces that slot's station, unless the row is left
// out; leaving a row out can only keep more stations, so the rows to leave
// out are found by dropping them until none more is (in any row order).
class StationsKept {
 public:
  explicit StationsKept(const StationDirectory& into) : into_(into) {
    for (int slot = 1; slot <= kDirectorySlots; ++slot)
      if (Filled(into.Slot(slot))) slotsOf_[StationKey(into.Slot(slot))].push_back(slot);
  }

  // The rows that name their slots (in claims), each to be written unless
  // the directory keeps its station elsewhere.
  void Settle(const std::vector<Placed>& claims) {
    for (const Placed& claim : claims)
      if (!Holds(claim.slot, claim.entry)) replacing_[claim.slot] = claim.entry;
    for (bool dropped = true; dropped;) {
      dropped = false;
      for (auto it = replacing_.begin(); it != replacing_.end();) {
        if (Kept(it->second)) {
          it = replacing_.erase(it);
          dropped = true;
        } else {
          ++it;
        }
      }
    }
  }

  // Whether a row naming `slot` with `entry` is written.
  bool Writes(int slot) const { return replacing_.contains(slot); }
  // Whether the station is in the directory as the import leaves it, in a
  // slot it held before.
  bool Kept(const StationEntry& entry) const {
    const auto found = slotsOf_.find(StationKey(entry));
    if (found == slotsOf_.end()) return false;
    return std::ranges::any_of(found->second, [this](int slot) { return !Writes(slot); });
  }

 private:
  bool Holds(int slot, const StationEntry& entry) const {
    return Filled(into_.Slot(slot)) && StationKey(into_.Slot(slot)) == StationKey(entry);
  }

  const StationDirectory& into_;
  std::map<std::string, std::vector<int>> slotsOf_;
  std::map<int, StationEntry> replacing_;  // slot, the station a row puts there
};

// Why a row takes the next free slot rather than the one it names.
std::string WhyFreeSlot(const Placed& placed, const std::map<int, int>& claimedBy) {
  if (placed.location.empty()) return "no location";
  if (placed.slot == 0)
    return "location " + placed.location + " is not a slot from 1 to " +
           std::to_string(kLastCsvSlot);
  return "location " + placed.location + " is row " + std::to_string(claimedBy.at(placed.slot)) +
         "'s already";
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
    out += std::to_string(number) + "," + CsvField(Utf8OfPcName(entry.name)) + "," +
           SixDecimals(entry.frequency) + ",,0.000000,,88.5,88.5,023,NN,023,Tone->Tone," +
           CsvField(CsvModeOf(entry.mode)) + ",5.00,,,,,,,";
    out += kLineEnd;
  }
  return out;
}

CsvImport ImportCsv(std::string_view csv, const StationDirectory& into,
                    const ReceiverProfile& profile) {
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

  struct Read {
    Placed placed;
    std::vector<Note> notes;
    bool claims = false;  // the first row to name its slot
  };
  std::vector<Read> read;
  std::vector<Placed> claimsOf;
  std::map<int, int> claimedBy;  // slot, the first row naming it
  for (std::size_t k = 1; k < rows.size(); ++k) {
    std::string why;
    std::vector<Note> rowNotes;
    auto placed = Place(rows[k], columns, profile, rowNotes, why);
    if (!placed) {
      result.skipped.push_back(why);
      continue;
    }
    const bool claims = placed->slot != 0 && claimedBy.emplace(placed->slot, placed->row).second;
    if (claims) claimsOf.push_back(*placed);
    read.push_back({*std::move(placed), std::move(rowNotes), claims});
  }
  StationsKept kept(into);
  kept.Settle(claimsOf);

  std::vector<Note> notes;
  std::vector<Placed> unplaced;
  for (Read& row : read) {
    const bool written = row.claims ? kept.Writes(row.placed.slot) : !kept.Kept(row.placed.entry);
    if (!written) {
      ++result.alreadyThere;
      continue;
    }
    notes.insert(notes.end(), row.notes.begin(), row.notes.end());
    if (row.claims)
      PutInto(result, row.placed.row, row.placed.slot, row.placed.entry);
    else
      unplaced.push_back(row.placed);
  }
  // After the rows that named their slots, so that none is taken from them.
  int freeSlot = 1;
  for (const Placed& placed : unplaced) {
    while (freeSlot <= kLastCsvSlot && Filled(result.directory.Slot(freeSlot))) ++freeSlot;
    if (freeSlot > kLastCsvSlot) {
      result.skipped.push_back(RowPrefix(placed.row) + WhyFreeSlot(placed, claimedBy) +
                               ", and no slot from 1 to " + std::to_string(kLastCsvSlot) +
                               " is free");
      continue;
    }
    notes.push_back({placed.row, RowPrefix(placed.row) + WhyFreeSlot(placed, claimedBy) +
                                     "; put in slot " + std::to_string(freeSlot)});
    PutInto(result, placed.row, freeSlot, placed.entry);
  }
  std::ranges::stable_sort(notes, {}, &Note::row);
  for (Note& note : notes) result.notes.push_back(std::move(note.text));
  return result;
}

}  // namespace civ
