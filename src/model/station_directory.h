#pragma once

#include <array>
#include <string>

namespace civ {

// One slot of the station directory: three texts kept exactly as typed or
// read, never normalised. All three empty for a slot that holds no station.
struct StationEntry {
  std::string name;
  std::string frequency;  // MHz, as typed: "145.5", "0145.500"
  std::string mode;       // "AM", "FM", "FMN", "SSB", or whatever a file held

  bool operator==(const StationEntry&) const = default;
};

inline constexpr int kDirectorySlots = 500;

// The operator's station list, read at start-up and written back when the
// directory screen is left after an edit.
struct StationDirectory {
  std::array<StationEntry, kDirectorySlots> entries;  // slot n is entries[n - 1]
  // The highest slot ever filled, kept as read: a hand-made file may hold a
  // fraction here, which the next save writes back unchanged.
  float count = 0;

  StationEntry& Slot(int number) { return entries.at(static_cast<std::size_t>(number - 1)); }
  const StationEntry& Slot(int number) const {
    return entries.at(static_cast<std::size_t>(number - 1));
  }

  bool operator==(const StationDirectory&) const = default;
};

// How many slots a file with this count holds: the count to the nearest
// whole number, an exact half to the even one; none for a negative count.
// Reading and writing both go by it, so a fractional count never loses the
// slot it rounds up to. May exceed kDirectorySlots; callers refuse that.
double SlotsFor(double count);

}  // namespace civ
