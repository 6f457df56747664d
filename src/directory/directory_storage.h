#pragma once

namespace civ {

struct Session;

// The first step of the start-up: clears directoryChanged, shows
// "Loading ** STATION DIRECTORY **" on row 25 and reads R7000.DIR into the
// session's directory. The recovery is not installed yet, so a failure ends
// the program with its report.
void LoadDirectory(Session& session);

// Clears the screen and, only when directoryChanged is set, writes the
// directory to R7000.DIR (atomically, so a failure leaves the old file
// whole) under "Saving ** STATION DIRECTORY **" and clears the flag. A failed
// write goes to the recovery, which has it tried again; false when the
// operator gave the save up there: the flag stays set and nothing in memory
// is lost.
[[nodiscard]] bool SaveDirectory(Session& session);

}  // namespace civ
