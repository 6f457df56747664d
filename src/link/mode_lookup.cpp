/*
 * Finds a mode by key, directory form or the receiver's reply; the reply search uses the caller's
 * profile, the others R7000Profile.
 */
#include "link/mode_lookup.h"

#include "link/civ_frame.h"
#include "link/receiver_profile.h"

namespace civ {

const std::vector<ModeCode>& ModeCodes() {
  return R7000Profile().modes;
}

const ModeCode* ModeByKey(char upperCaseKey) {
  for (const auto& mode : ModeCodes())
    if (mode.key == upperCaseKey) return &mode;
  return nullptr;
}

const ModeCode* ModeByDirectoryForm(std::string_view form) {
  for (const auto& mode : ModeCodes())
    if (mode.directoryForm == form) return &mode;
  return nullptr;
}

const ModeCode* ModeByReply(const ReceiverProfile& profile, std::uint8_t first,
                            std::uint8_t second) {
  for (const ModeCode& mode : profile.modes) {
    // A one-byte mode is followed at once by the frame's end, so its second byte must be FD; a
    // two-byte mode must match both.
    const std::uint8_t expectedSecond = mode.data.size() > 1 ? mode.data[1] : EndOfMessage;
    if (mode.data[0] == first && expectedSecond == second) return &mode;
  }
  return nullptr;
}

}  // namespace civ
