#pragma once

#include <memory>

#include "link/station.h"
#include "model/session.h"
#include "model/settings.h"
#include "model/station_directory.h"
#include "platform/platform.h"
#include "recovery/disk_error_recovery.h"
#include "screen/requesting_status_notice.h"

namespace civ {
namespace rigctld {
class StationServer;
}

// Owns the program-wide records for the whole run.
class Controller {
 public:
  explicit Controller(Platform& platform, std::unique_ptr<Listener> listener = nullptr);
  ~Controller();
  // The start-up sequence, the title screen and the command loop, again from
  // the settings step after every options command; returns the exit status.
  int Run();

 private:
  void StartFromSettings();

  Platform& platform_;
  Settings settings_;
  // The receiver's own dial and mode keys are heard between our exchanges.
  Station station_{platform_, R7000Profile(), Station::Hearing::Transceive};
  StationDirectory directory_;
  RequestingStatusNotice statusNotice_{platform_};
  // The policy of the start-up's steps until the recovery is installed.
  Rethrow rethrow_;
  Session session_;
  DiskErrorRecovery recovery_{session_};
  // Last, so that it goes first: it refers to the station.
  std::unique_ptr<rigctld::StationServer> server_;
};

}  // namespace civ
