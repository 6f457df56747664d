#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace civ {

// One of the receiver's receiving modes: the one record that knows its menu
// key, status-panel text, directory form and CI-V data bytes. The receiver's
// table of them is part of its profile (link/receiver_profile.h).
struct ModeCode {
  char key;                        // menu key: A, F, N, S
  std::string_view screenText;     // "AM ", "FM ", "FMn", "SSB"
  std::string_view directoryForm;  // "AM", "FM", "FMN", "SSB"
  std::vector<std::uint8_t> data;  // command 06 data bytes
};

}  // namespace civ
