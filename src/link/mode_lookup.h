#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/mode_code.h"

namespace civ {

struct ReceiverProfile;

// Finding one of the receiver's modes (model/mode_code.h) by what names it:
// a menu key, a directory form, the data bytes of an answer.

// The receiver's modes, from its profile, in the order of the menu's keys
// "AFNS".
const std::vector<ModeCode>& ModeCodes();

const ModeCode* ModeByKey(char upperCaseKey);
const ModeCode* ModeByDirectoryForm(std::string_view form);
// The profile's mode whose data bytes a mode answer carries: `first` and
// `second` are the two bytes after the answer's header (the second is FD for
// a one-byte mode).
const ModeCode* ModeByReply(const ReceiverProfile& profile, std::uint8_t first,
                            std::uint8_t second);

}  // namespace civ
