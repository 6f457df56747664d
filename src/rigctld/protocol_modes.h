#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/mode_lookup.h"

namespace civ::rigctld {

// How the protocol names one of the receiver's modes. The names and
// passbands are what Hamlib's own model of this receiver reports for the same
// receiver bytes, so a client moved over from it sees the same answers; only
// narrow FM reads as FM with a narrower passband, where that model reads it
// as FM.
struct ProtocolMode {
  std::string_view name;
  std::int64_t passbandHertz;
};

ProtocolMode ProtocolModeOf(const ModeCode& mode);

// The receiver's mode a client's `M NAME PASSBAND` asks for, or nullptr for a
// name this receiver has no mode for (LSB among them). USB, CW and PKTUSB
// all ask for the one sideband mode. Passband 0 is the mode's default and -1
// keeps what `current` has; for FM a passband narrower than the default asks
// for FMn.
const ModeCode* ModeForRequest(std::string_view name, std::int64_t passbandHertz,
                               const ModeCode* current);

}  // namespace civ::rigctld
