/*
 * Builds the start-up lines in order: the bound address, the receiver's device if there is one,
 * then the warning for a host that is not loopback.
 */
#include "cli/serve_start.h"

#include "memories/link_probe.h"

namespace civ {

bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host.starts_with("127.") || host == "::1" ||
         host.starts_with("::ffff:127.");
}

std::vector<std::string> ServeStartLines(const ListenAddress& address, int boundPort,
                                         const std::optional<PortChoice>& receiver) {
  const ListenAddress bound{address.host, boundPort};
  std::vector<std::string> lines{"listening for rigctld-protocol clients on " + bound.Text()};
  if (receiver) lines.push_back("receiver " + DeviceLine(*receiver));
  if (!IsLoopbackHost(address.host))
    lines.push_back("warning: anyone who can reach " + bound.Text() +
                    " can tune the receiver, since the protocol has no authentication; "
                    "listen on 127.0.0.1 and reach it through an ssh tunnel "
                    "(ssh -N -L " +
                    std::to_string(boundPort) + ":127.0.0.1:" + std::to_string(boundPort) +
                    " HOST)");
  return lines;
}

}  // namespace civ
