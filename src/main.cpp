// civctl: drives an IC-R7000 receiver over its CI-V line from an 80 x 25
// text screen.
#include <cstdio>
#include <exception>

#include "core/run_controller.h"
#include "platform/device_error.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/signal_events.h"
#include "platform/posix/terminated.h"

namespace {

void ReportFatal(const civ::DeviceError& error) {
  std::string where = error.subject();
  if (!error.detail().empty()) where += ": " + error.detail();
  std::fprintf(stderr, "civctl: %s (%s)\n", std::string(civ::ErrorCodeText(error.code())).c_str(),
               where.c_str());
}

}  // namespace

int main() {
  try {
    civ::posix::PosixPlatform machine;
    try {
      const int status = civ::RunController(machine.platform());
      machine.RestoreTerminal();
      return status;
    } catch (const civ::DeviceError& error) {
      machine.RestoreTerminal();
      ReportFatal(error);
      return 1;
    } catch (const civ::posix::Terminated& ended) {
      machine.RestoreTerminal();
      return civ::posix::EndBySignal(ended.signal());
    }
  } catch (const civ::DeviceError& error) {
    ReportFatal(error);
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "civctl: %s\n", error.what());
    return 1;
  }
}
