/*
 * Brings the controller to its command loop: both files must be in place before Start, and two
 * virtual seconds let the start-up finish.
 */
#include "directory/directory_session.h"

namespace civ::test {

void DirectorySession::StartWith(std::string_view directoryFile, std::string_view settings) {
  h.files().Put("R7000.DIR", std::string(directoryFile));
  h.files().Put("R7000.PIF", std::string(settings));
  h.Start();
  h.Press("x");
  h.AdvanceSeconds(2);
}

int DirectorySession::FirstShown() const {
  return std::stoi(h.Row(3).substr(0, 5));
}

}  // namespace civ::test
