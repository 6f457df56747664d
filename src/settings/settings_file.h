#pragma once

#include <string>
#include <string_view>

#include "model/settings.h"
#include "platform/platform.h"

namespace civ {

inline constexpr const char* kSettingsFileName = "R7000.PIF";
// The scan delays, in seconds, the options command accepts.
inline constexpr float kShortestScanDelay = 0.5F;
inline constexpr float kLongestScanDelay = 10;

// Five numbers separated by commas, blanks or line ends. Throws DeviceError:
// InputPastEndOfFile for fewer than five, IllegalFunctionCall (naming the
// item) for one that is not a number.
Settings ParseSettings(std::string_view bytes);
// " 1 , 2 , 1 , 1 , 3 " and CR LF.
std::string FormatSettings(const Settings& settings);

void LoadSettings(Platform& platform, Settings& settings);
void SaveSettings(Platform& platform, const Settings& settings);

}  // namespace civ
