/*
 * Finds modes in R7000Profile's table by key or directory form; the first match wins, and the
 * pointer returned refers into that table.
 */
#include "link/mode_code.h"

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


}  // namespace civ
