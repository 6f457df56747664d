#include "cli/fatal_report.h"

#include "cli/sample_files.h"
#include "memories/link_probe.h"

namespace civ {
namespace {

// A receiver port that the start could not open: missing, in use or
// refused, each with its remedy, as the link check tells them.
bool IsReceiverPortRefusal(const DeviceError& error) {
  const ErrorCode code = error.code();
  return error.subject().starts_with("COM") &&
         (code == ErrorCode::DeviceFault || code == ErrorCode::DeviceUnavailable ||
          code == ErrorCode::PermissionDenied);
}

}  // namespace

std::vector<std::string> FatalReportLines(const DeviceError& error,
                                          const std::optional<std::filesystem::path>& samples) {
  std::string where = error.subject();
  if (!error.detail().empty()) where += ": " + error.detail();
  std::vector<std::string> lines{"civctl: " + std::string(ErrorCodeText(error.code())) + " (" +
                                 where + ")"};
  const std::string hint = MissingFileHint(error, samples);
  if (!hint.empty()) lines.push_back("civctl: " + hint);
  if (IsReceiverPortRefusal(error))
    lines.push_back("civctl: likely cause: " + PortFailureCause(error));
  return lines;
}

}  // namespace civ
