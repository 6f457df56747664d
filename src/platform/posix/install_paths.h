#pragma once

#include <filesystem>
#include <vector>

namespace civ::posix {

// Where the sample files may be, most likely first: share/civctl beside the
// bin/ this program runs from (an installed civctl, under any prefix or
// DESTDIR), then the data/ folder of the source tree it was built from.
std::vector<std::filesystem::path> SampleDirectoryCandidates();

}  // namespace civ::posix
