#pragma once

#include <string_view>

namespace civ::rigctld {

// What a command does here; every command Hamlib knows that a receive-only
// station without these functions cannot carry out is Unsupported.
enum class Verb {
  GetFrequency,
  SetFrequency,
  GetMode,
  SetMode,
  GetVfo,
  SetVfo,
  GetMemory,
  SetMemory,
  GetSplitVfo,
  GetPtt,
  SetPtt,
  CheckVfo,
  SetVfoOption,
  GetPowerStatus,
  GetLockMode,
  DumpState,
  DumpCaps,
  GetInfo,
  SatellitePassStart,
  SatellitePassEnd,
  Quit,
  Unsupported,
};

struct CommandSpec {
  char shortName;  // '\0' when the command has only a long name
  std::string_view longName;
  int arguments;  // after the VFO, when the connection asked for VFO arguments
  bool takesVfo;
  Verb verb;
};

// `name` is a one-letter short form, a long name without its backslash, or
// AOS / LOS; nullptr for a name Hamlib does not know.
const CommandSpec* FindCommand(std::string_view name, bool longForm);

}  // namespace civ::rigctld
