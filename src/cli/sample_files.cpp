/*
 * Finds the sample files, copies them for a first start and words the hint for a missing one. The
 * search and the hint both go by the settings file's name, while the copy walks the whole list.
 */
#include "cli/sample_files.h"

#include <system_error>

#include "model/directory_file.h"
#include "screen/screens.h"
#include "settings/settings_file.h"

namespace civ {
namespace fs = std::filesystem;

const std::vector<std::string>& SampleFileNames() {
  static const std::vector<std::string> names{kSettingsFileName, kDirectoryFileName,
                                              kColourTitleImage, kColourMainImage,
                                              kMonoTitleImage,   kMonoMainImage};
  return names;
}

std::optional<fs::path> FindSampleDirectory(const std::vector<fs::path>& candidates) {
  for (const fs::path& directory : candidates) {
    // With an error code in place of an exception, a candidate that is missing or cannot be
    // examined is passed over and the search goes on.
    std::error_code ignored;
    if (fs::is_regular_file(directory / kSettingsFileName, ignored)) return directory;
  }
  return std::nullopt;
}

// A sample absent from `from` is skipped without a word. When a copy throws, the loop ends there
// and the files copied before it stay.
void CopySampleFiles(const fs::path& from, const fs::path& to,
                     const std::function<void(const std::string&)>& say) {
  for (const std::string& name : SampleFileNames()) {
    std::error_code absent;
    if (!fs::is_regular_file(from / name, absent)) continue;
    // symlink_status: a link whose target is gone is still the user's.
    if (fs::exists(fs::symlink_status(to / name))) {
      say("kept " + name + ": one is here already");
      continue;
    }
    // Refuses to replace a file that appeared meanwhile: it is never lost.
    fs::copy_file(from / name, to / name, fs::copy_options::none);
    say("copied " + name + " from " + from.string());
  }
}

std::string MissingFileHint(const DeviceError& error, const std::optional<fs::path>& samples) {
  if (error.code() != ErrorCode::FileNotFound) return {};
  // The screen images are in the sample list too, but a missing image gets no hint.
  if (error.subject() != kSettingsFileName && error.subject() != kDirectoryFileName) return {};
  if (!samples)
    return "civctl runs in the directory that holds its files; the samples are in data/ of the "
           "source tree, or in share/civctl where civctl is installed";
  return "civctl runs in the directory that holds its files; the samples are in " +
         samples->string() + ", and `civctl --init` copies them here";
}

}  // namespace civ
