#include "link/mode_code.h"

#include "link/civ_frame.h"

namespace civ {

const std::vector<ModeCode>& ModeCodes() {
  static const std::vector<ModeCode> codes{
      {'A', "AM ", "AM", {0x02}},
      {'F', "FM ", "FM", {0x05}},
      {'N', "FMn", "FMN", {0x05, 0x02}},
      {'S', "SSB", "SSB", {0x05, 0x00}},
  };
  return codes;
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

const ModeCode* ModeByScreenText(std::string_view text) {
  for (const auto& mode : ModeCodes())
    if (mode.screenText == text) return &mode;
  return nullptr;
}

const ModeCode* ModeByReply(std::uint8_t first, std::uint8_t second) {
  for (const auto& mode : ModeCodes()) {
    const std::uint8_t expectedSecond = mode.data.size() > 1 ? mode.data[1] : EndOfMessage;
    if (mode.data[0] == first && expectedSecond == second) return &mode;
  }
  return nullptr;
}

}  // namespace civ
