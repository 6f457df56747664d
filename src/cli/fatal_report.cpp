#include "cli/fatal_report.h"

#include "cli/sample_files.h"

namespace civ {

std::vector<std::string> FatalReportLines(const DeviceError& error,
                                          const std::optional<std::filesystem::path>& samples) {
  std::string where = error.subject();
  if (!error.detail().empty()) where += ": " + error.detail();
  std::vector<std::string> lines{"civctl: " + std::string(ErrorCodeText(error.code())) + " (" +
                                 where + ")"};
  const std::string hint = MissingFileHint(error, samples);
  if (!hint.empty()) lines.push_back("civctl: " + hint);
  return lines;
}

}  // namespace civ
