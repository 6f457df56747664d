/*
 * Lists the places to look for sample data, without checking that they exist.
 */
#include "platform/posix/install_paths.h"

#include <system_error>

namespace civ::posix {

std::vector<std::filesystem::path> SampleDirectoryCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code failed;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
  // /usr/bin/civctl gives /usr/share/civctl; if the link cannot be read, this candidate is left
  // out.
  if (!failed) candidates.push_back(program.parent_path().parent_path() / "share" / "civctl");
#ifdef CIV_SOURCE_DATA_DIR
  candidates.emplace_back(CIV_SOURCE_DATA_DIR);
#endif
  return candidates;
}

}  // namespace civ::posix
