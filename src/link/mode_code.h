#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace civ {

// The four receiving modes: the one place that knows their menu keys,
// status-panel texts, directory forms and CI-V data bytes.
struct ModeCode {
  char key;                        // menu key: A, F, N, S
  std::string_view screenText;     // "AM ", "FM ", "FMn", "SSB"
  std::string_view directoryForm;  // "AM", "FM", "FMN", "SSB"
  std::vector<std::uint8_t> data;  // command 06 data bytes
};

// In the order of the menu's keys "AFNS".
const std::vector<ModeCode>& ModeCodes();

const ModeCode* ModeByKey(char upperCaseKey);
const ModeCode* ModeByDirectoryForm(std::string_view form);
// The mode a status panel text ("FMn") stands for.
const ModeCode* ModeByScreenText(std::string_view text);
// The mode whose data bytes a mode answer carries: `first` and `second` are
// the two bytes after the answer's header (the second is FD for a one-byte
// mode).
const ModeCode* ModeByReply(std::uint8_t first, std::uint8_t second);

}  // namespace civ
