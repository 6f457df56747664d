#pragma once

#include <memory>

#include "platform/network.h"
#include "platform/platform.h"
#include "rigctld/station_server.h"

namespace civ::rigctld {

// The server with no screen: opens the receiver's port, reads its status
// once, then serves the clients from the one wait until a signal ends the
// program (the clock throws). The server goes first as that unwinds, and
// closes its clients. A port that cannot be opened is thrown as at start-up.
[[noreturn]] void ServeHeadless(Platform& platform, const PortChoice& port,
                                std::unique_ptr<Listener> listener, const StationServer::Log& log);

}  // namespace civ::rigctld
