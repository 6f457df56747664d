#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_error.h"

namespace civ {

// The files civctl reads from the current directory, as shipped in data/
// and installed in share/civctl.
const std::vector<std::string>& SampleFileNames();

// The first of `candidates` that holds the sample settings file.
std::optional<std::filesystem::path> FindSampleDirectory(
    const std::vector<std::filesystem::path>& candidates);

// civctl --init: copies each sample file found in `from` into `to`, never
// over a name that is there (a dangling link included), and says what it
// did, one line a file. Throws std::filesystem::filesystem_error when a
// copy fails.
void CopySampleFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                     const std::function<void(const std::string&)>& say);

// For a start-up report of a missing settings or directory file: where the
// sample files are and how to fetch them; empty for any other failure.
std::string MissingFileHint(const DeviceError& error,
                            const std::optional<std::filesystem::path>& samples);

}  // namespace civ
