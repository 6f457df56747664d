#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/conversation.h"
#include "platform/network.h"
#include "platform/platform.h"
#include "platform/time.h"
#include "platform/watch_registry.h"

namespace civ {

struct ConnectionLimits {
  std::size_t maxConnections;
  // What the connection past maxConnections reads before it is closed.
  std::string tooMany;
  // A connection whose unwritten answers pass this is closed.
  std::size_t maxUnsent;
};

// A listening socket and its connections, each a source of the one wait
// served with bounded work, so that no connection holds the keyboard or
// another connection back: the accepts, their limit and the eviction of an
// idle connection for a newcomer, the answers a socket did not take and
// the backoff of their writes, and one timer source for every deadline.
// What is said on a connection is its Conversation's.
class ConnectionServer {
 public:
  using Log = std::function<void(const std::string&)>;

  // Takes the listening socket and registers it; nothing is accepted until
  // the wait serves it.
  ConnectionServer(Platform& platform, std::unique_ptr<Listener> listener,
                   ConversationProtocol& protocol, ConnectionLimits limits, Log log = {});
  ~ConnectionServer();
  ConnectionServer(const ConnectionServer&) = delete;
  ConnectionServer& operator=(const ConnectionServer&) = delete;

  int localPort() const { return listener_->localPort(); }
  // Has the conversation answer again, as something it waited for came
  // (unless it is being answered now, which goes on from there), and drops
  // a connection that failed or closes.
  void Serve(std::uint64_t id);
  // Logs a line about that connection, named by its peer.
  void Tell(const std::string& peer, const std::string& what) const;

 private:
  struct Held;
  struct Timer : WaitSource {
    ConnectionServer* server = nullptr;
    bool InputWaiting() override;
    std::optional<Micros> NextArrival() const override;
  };

  void Accept();
  // With every place taken, closes the connection a newcomer may have the
  // place of; false when there is none.
  bool EvictIdle();
  void Read(std::uint64_t id);
  void ServeTimer();
  // Answers as far as it can and writes; false once it must go.
  bool Advance(Held& held);
  bool Flush(Held& held);
  std::string WhyGone(const Held& held) const;
  void Drop(std::uint64_t id, const std::string& why);
  Held* Find(std::uint64_t id);
  std::optional<Micros> NextTimerWake() const;

  Platform& platform_;
  std::unique_ptr<Listener> listener_;
  ConversationProtocol& protocol_;
  ConnectionLimits limits_;
  Log log_;
  Watch listenerWatch_;
  Timer timer_;
  Watch timerWatch_;
  std::vector<std::unique_ptr<Held>> held_;
  std::uint64_t nextId_ = 1;
};

}  // namespace civ
