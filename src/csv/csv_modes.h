#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace civ {

// The modes of the CSV layout beside the directory's four.

// FM, FMN, AM, SSB as FM, NFM, AM, USB; any other text as it stands.
std::string CsvModeOf(std::string_view directoryMode);

// NFM as FMN, FM and WFM as FM, AM as AM, USB, LSB and CW as SSB, in any
// case ("nfm", "Usb"); nullopt for a mode the receiver has no counterpart of.
std::optional<std::string> DirectoryModeOf(std::string_view csvMode);

}  // namespace civ
