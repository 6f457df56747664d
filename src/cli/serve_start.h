#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/network.h"
#include "platform/serial_port.h"

namespace civ {

// Whether only this machine can reach `host`: a loopback address or
// localhost.
bool IsLoopbackHost(const std::string& host);

// What --serve and --listen say as they start, before anything else, so
// that an operator or a service's log sees where the server is: the address
// and the port bound, the receiver's port and its device when the settings
// named one, and for an address other than loopback the warning that it is
// open to anyone who reaches it.
std::vector<std::string> ServeStartLines(const ListenAddress& address, int boundPort,
                                         const std::optional<PortChoice>& receiver);

}  // namespace civ
