#pragma once

#include <string>
#include <string_view>

#include "model/station_directory.h"

namespace civ {

inline constexpr const char* kDirectoryFileName = "R7000.DIR";

// R7000.DIR's bytes (or those of `file`, a directory file of its form) as
// the directory: the count, then name, frequency and
// mode of each slot it calls for, field after field across lines. Nothing is
// validated; whatever follows the last slot is ignored. Throws DeviceError
// naming the file, its detail saying what is wrong and what to do: InputPastEndOfFile when the
// fields run out, IllegalFunctionCall for a count that is not a number, SubscriptOutOfRange for a
// count of more slots than the directory has (keeping only the first ones would drop the rest at
// the next save).
StationDirectory ParseDirectory(std::string_view bytes, std::string_view file = kDirectoryFileName);

// The file's bytes: the count's NumberText and a blank, then one line per
// slot, "name,frequency,mode", ",," for an empty one; every line ends with
// CR LF and nothing follows the last. A field that would not read back the
// same unquoted (a comma or line end in it, blanks at an end) is written in
// double quotes; every other field as it stands.
std::string FormatDirectory(const StationDirectory& directory);

// Whether a slot's field written by FormatDirectory reads back as the same
// text: it holds no 1A (which ends the file), and no double quote where the
// reader would take one for a field's opening or closing quote (at its start,
// or anywhere once the field needs quotes). Cheap, so callers can ask it of
// every field rather than write and read a directory to find out.
bool FieldReadsBack(std::string_view field);

}  // namespace civ
