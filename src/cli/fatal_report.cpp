#include "cli/fatal_report.h"

#include "cli/sample_files.h"
#include "memories/link_probe.h"

namespace civ {
namespace {

// A receiver port that the start could not open: missing, in use or
// refused, each with its remedy, as the link check tells them. The open
// names the port with its device, "COM1 (./COM1 -> /dev/ttyUSB0)"; a port
// the settings name wrongly ("COM12 in R7000.PIF, ...") was never opened.
bool IsReceiverPortRefusal(const DeviceError& error) {
  const ErrorCode code = error.code();
  const std::string& subject = error.subject();
  const bool opened = subject.size() > 6 && subject.starts_with("COM") && subject[3] >= '0' &&
                      subject[3] <= '9' && subject.substr(4, 2) == " (";
  return opened && (code == ErrorCode::DeviceFault || code == ErrorCode::DeviceUnavailable ||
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
