#pragma once

#include <cstdint>
#include <string_view>

#include "link/receiver_profile.h"

namespace civ::rigctld {

// The profile's mode a client's `M NAME PASSBAND` asks for, or nullptr for a
// name the receiver has no mode for (LSB among them). USB, CW and PKTUSB all
// ask for the one sideband mode. Passband 0 is the mode's default (the first
// of its name in the profile) and -1 keeps `current` when it has that name;
// a passband narrower than the default asks for the narrowest mode of the
// name (FM's asks for FMn).
const ModeCode* ModeForRequest(const ReceiverProfile& profile, std::string_view name,
                               std::int64_t passbandHertz, const ModeCode* current);

}  // namespace civ::rigctld
