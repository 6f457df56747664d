#include "rigctld/protocol_modes.h"

#include <array>

namespace civ::rigctld {
namespace {

struct ModeRow {
  char key;  // the ModeCode's menu key
  ProtocolMode protocol;
};

// Measured against civsim with Hamlib 4.5.4's model of this receiver: 02 is
// AM 15000, 05 is FM 12000, 05 00 is USB 2800. That model reads 05 02 as
// FM 12000 too, and a client that sets back the mode it read then turns
// narrow FM into FM: here it reads as FM with the narrow filter that
// model lists, which ModeForRequest takes back to narrow FM.
constexpr std::array<ModeRow, 4> kModeRows{{
    {'A', {"AM", 15000}},
    {'F', {"FM", 12000}},
    {'N', {"FM", 6000}},
    {'S', {"USB", 2800}},
}};

// The sideband names clients send for the receiver's one sideband mode: a
// contest logger asks for CW, a digital-mode program for its data mode.
// LSB is the other sideband, which the receiver cannot give.
constexpr std::array<std::string_view, 3> kSidebandNames{"USB", "CW", "PKTUSB"};

}  // namespace

ProtocolMode ProtocolModeOf(const ModeCode& mode) {
  for (const auto& row : kModeRows)
    if (row.key == mode.key) return row.protocol;
  return {"", 0};
}

const ModeCode* ModeForRequest(std::string_view name, std::int64_t passbandHertz,
                               const ModeCode* current) {
  if (name == "AM") return ModeByKey('A');
  for (const std::string_view sideband : kSidebandNames)
    if (name == sideband) return ModeByKey('S');
  if (name != "FM") return nullptr;
  const bool currentIsNarrow = current != nullptr && current->key == 'N';
  if (passbandHertz == -1) return ModeByKey(currentIsNarrow ? 'N' : 'F');
  const bool narrow =
      passbandHertz > 0 && passbandHertz < ProtocolModeOf(*ModeByKey('F')).passbandHertz;
  return ModeByKey(narrow ? 'N' : 'F');
}

}  // namespace civ::rigctld
