#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/connection_server.h"
#include "platform/network.h"
#include "platform/platform.h"
#include "platform/time.h"
#include "rigctld/client_session.h"
#include "rigctld/line_pace.h"

namespace civ {
struct Station;
}  // namespace civ

namespace civ::rigctld {

// The rigctld-protocol server: each connection a ClientSession on the
// ConnectionServer. Reads answer from the live model at once; sets go on
// the line one at a time through the LinePace, in the order they came, and
// a set that finds the line held by the operator's job for kLineWait is
// answered RPRT -14 and dropped.
class StationServer : private ConversationProtocol {
 public:
  static constexpr std::size_t kMaxClients = 16;
  static constexpr Micros kLineWait = kMicrosPerSecond;
  static constexpr std::size_t kMaxUnsent = ClientSession::kMaxPendingOutput;
  // The line the client past kMaxClients reads before it is closed.
  static constexpr const char* kTooManyClients = "civctl: too many clients (at most 16)\n";

  using Log = ConnectionServer::Log;

  // Takes the listening socket (opened early, so that a port in use is
  // told before the screen) and registers it.
  StationServer(Platform& platform, Station& station, std::unique_ptr<Listener> listener,
                Log log = {});
  ~StationServer() override;
  StationServer(const StationServer&) = delete;
  StationServer& operator=(const StationServer&) = delete;

  int localPort() const { return connections_.localPort(); }

 private:
  class Client;

  std::unique_ptr<Conversation> Open(std::uint64_t id, const std::string& peer) override;
  std::optional<Micros> NextWake() const override { return pace_.NextWake(); }
  // After the clients' sets, so that a set that waited goes before a refresh.
  void ServeTimer() override { pace_.Advance(); }

  void Answered(std::uint64_t id);
  // The client whose set has waited longest, if any waits.
  const Client* NextInLine() const;

  Platform& platform_;
  Station& station_;
  LinePace pace_;
  std::vector<Client*> clients_;
  std::uint64_t nextQueued_ = 1;
  // Last, so that its clients go before what they use.
  ConnectionServer connections_;
};

}  // namespace civ::rigctld
