#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_error.h"

namespace civ {

// The lines civctl prints on stderr when a failure ends it: the error's
// name, then what failed and what to do, for a missing file of ours where
// the samples are (MissingFileHint), and for a receiver port that could not
// be opened its likely cause and remedy (PortFailureCause).
std::vector<std::string> FatalReportLines(const DeviceError& error,
                                          const std::optional<std::filesystem::path>& samples);

}  // namespace civ
