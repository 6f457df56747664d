#include "rigctld/protocol_modes.h"

#include <array>

namespace civ::rigctld {
namespace {

// The sideband names clients send for the receiver's one sideband mode: a
// contest logger asks for CW, a digital-mode program for its data mode.
// LSB is the other sideband, which the receiver cannot give.
constexpr std::string_view kSidebandName = "USB";
constexpr std::array<std::string_view, 2> kSidebandAliases{"CW", "PKTUSB"};

}  // namespace

const ModeCode* ModeForRequest(const ReceiverProfile& profile, std::string_view name,
                               std::int64_t passbandHertz, const ModeCode* current) {
  for (const std::string_view alias : kSidebandAliases)
    if (name == alias) name = kSidebandName;
  const ModeCode* byDefault = nullptr;
  const ModeCode* narrowest = nullptr;
  for (const ModeCode& mode : profile.modes) {
    if (mode.protocolName != name) continue;
    if (byDefault == nullptr) byDefault = &mode;
    if (narrowest == nullptr || mode.passbandHertz < narrowest->passbandHertz) narrowest = &mode;
  }
  if (byDefault == nullptr) return nullptr;
  if (passbandHertz == -1)
    return current != nullptr && current->protocolName == name ? current : byDefault;
  const bool narrow = passbandHertz > 0 && passbandHertz < byDefault->passbandHertz;
  return narrow ? narrowest : byDefault;
}

}  // namespace civ::rigctld
