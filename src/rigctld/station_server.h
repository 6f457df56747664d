#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/network.h"
#include "platform/platform.h"
#include "platform/time.h"
#include "platform/watch_registry.h"
#include "rigctld/client_session.h"
#include "rigctld/line_pace.h"

namespace civ {
struct Station;
}  // namespace civ

namespace civ::rigctld {

// The rigctld-protocol server: the listening socket and every client
// connection are sources of the one wait, each served with bounded work by
// its handler, so no client holds the keyboard or another client back.
// Reads answer from the live model at once; sets go on the line one at a
// time through the LinePace, in the order they came, and a set that finds
// the line held by the operator's job for kLineWait is answered RPRT -14
// and dropped.
class StationServer {
 public:
  static constexpr std::size_t kMaxClients = 16;
  static constexpr Micros kLineWait = kMicrosPerSecond;
  static constexpr std::size_t kMaxUnsent = ClientSession::kMaxPendingOutput;
  // The line the client past kMaxClients reads before it is closed.
  static constexpr const char* kTooManyClients = "civctl: too many clients (at most 16)\n";

  using Log = std::function<void(const std::string&)>;

  // Takes the listening socket (opened early, so that a port in use is
  // told before the screen) and registers it.
  StationServer(Platform& platform, Station& station, std::unique_ptr<Listener> listener,
                Log log = {});
  ~StationServer();
  StationServer(const StationServer&) = delete;
  StationServer& operator=(const StationServer&) = delete;

  std::size_t clientCount() const { return clients_.size(); }
  int localPort() const { return listener_->localPort(); }

 private:
  struct Client;
  // Wakes the wait for the earliest busy deadline and the next write retry,
  // and is served whenever the line comes free for a waiting set.
  struct Timer : WaitSource {
    StationServer* server = nullptr;
    bool InputWaiting() override;
    std::optional<Micros> NextArrival() const override;
  };

  void AcceptClients();
  // With every place taken, closes the client a newcomer may have the place
  // of (silent for kIdleBeforeEviction); false when there is none.
  bool EvictIdleClient();
  void ServeClient(std::uint64_t id);
  void ServeTimer();
  // Runs the client's commands as far as it can; false once it must go.
  bool Advance(Client& client);
  bool Flush(Client& client);
  static std::string WhyGone(const Client& client);
  void Answered(std::uint64_t id);
  // The client whose set has waited longest, if any waits.
  const Client* NextInLine() const;
  void Drop(std::uint64_t id, const std::string& why);
  Client* Find(std::uint64_t id);
  std::optional<Micros> NextTimerWake() const;

  Platform& platform_;
  Station& station_;
  std::unique_ptr<Listener> listener_;
  Log log_;
  Watch listenerWatch_;
  Timer timer_;
  Watch timerWatch_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextQueued_ = 1;
  LinePace pace_;
};

}  // namespace civ::rigctld
