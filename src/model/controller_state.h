#pragma once

#include <string>

namespace civ {

// The one program-wide record the command loop and the handlers share.
struct ControllerState {
  // After " VFO FREQ ->": " 146.52 MHz", " NONE"; empty hides the item.
  std::string frequencyText;
  // After " MODE -> ": "AM ", "FM ", "FMn", "SSB", " NONE" or a directory
  // mode text; empty hides the item.
  std::string modeText;
  // The memory channel selected last; 0 means none.
  float selectedMemory = 0;
  bool statusCheckingDisabled = false;
  bool directoryChanged = false;
  // Set while a command sends several frames in a row, which then asks for
  // the receiver's status once at its end.
  bool memoryEntryActive = false;
  bool directoryActive = false;
  bool memoryClearActive = false;
  // Set while the memory backup reads channel after channel; it reads each
  // channel's frequency and mode itself.
  bool memoryBackupActive = false;
  // What the command just ended leaves on row 21 until the next command
  // ("MEMORY 12 WRITTEN"); the command loop shows it once and empties it.
  std::string commandNotice;

  // While a multi-frame command runs, the frames it sends make no status
  // request of their own.
  bool StatusRequestsHeld() const {
    return memoryEntryActive || directoryActive || memoryClearActive || memoryBackupActive;
  }
};

}  // namespace civ
