#include "rigctld/headless_station.h"

#include <optional>
#include <string>

#include "link/link_context.h"
#include "link/request_status.h"
#include "link/station.h"
#include "model/failure_handler.h"
#include "platform/device_error.h"
#include "platform/wait.h"
#include "rigctld/paced_log.h"

namespace civ::rigctld {

void ServeHeadless(Platform& platform, const PortChoice& port, std::unique_ptr<Listener> listener,
                   const StationServer::Log& log) {
  // The receiver's own dial and mode keys, heard as on the screen, so that a
  // client's read follows them without a poll.
  Station station(platform, R7000Profile(), Station::Hearing::Transceive);
  station.link.Open(platform, port);
  ErrorAsValue policy;
  RequestStatus({platform, station, policy, nullptr});
  if (policy.error() && log)
    log(std::string("first status read failed: ") + std::string(ErrorCodeText(*policy.error())));
  // A burst of connects makes a line each: stderr may be a journal.
  std::optional<PacedLog> paced;
  StationServer::Log serverLog;
  if (log) {
    paced.emplace(platform.clock, log);
    serverLog = [&paced](const std::string& line) { paced->Write(line); };
  }
  StationServer server(platform, station, std::move(listener), serverLog);
  if (log) log("serving the rigctld protocol, port " + std::to_string(server.localPort()));
  for (;;) WaitUntil(platform, kForever);
}

}  // namespace civ::rigctld
