#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace civ {

// One of the receiver's receiving modes: the one record that knows its menu
// key, status-panel text, directory form, CI-V data bytes and how Hamlib's
// protocol names it. The receiver's table of them is part of its profile
// (link/receiver_profile.h).
struct ModeCode {
  char key;                        // menu key: A, F, N, S
  std::string_view screenText;     // "AM ", "FM ", "FMn", "SSB"
  std::string_view directoryForm;  // "AM", "FM", "FMN", "SSB"
  std::vector<std::uint8_t> data;  // command 06 data bytes
  std::string_view menuLabel;      // "(A)M", "FM(n)": the key in brackets
  // Hamlib's name, default passband and mode bit for it. Two modes may share
  // a name: the narrower passband then tells them apart.
  std::string_view protocolName;  // "AM", "FM", "USB"
  std::int64_t passbandHertz;
  unsigned hamlibBit;
};

}  // namespace civ
