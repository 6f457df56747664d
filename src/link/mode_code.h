#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/mode_code.h"

namespace civ {

// The receiver's modes, from its profile, in the order of the menu's keys
// "AFNS".
const std::vector<ModeCode>& ModeCodes();

const ModeCode* ModeByKey(char upperCaseKey);
const ModeCode* ModeByDirectoryForm(std::string_view form);

}  // namespace civ
