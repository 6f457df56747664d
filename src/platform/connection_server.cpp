#include "platform/connection_server.h"

#include <algorithm>
#include <string_view>

#include "platform/device_error.h"
#include "platform/idle_eviction.h"

namespace civ {
namespace {

// Accepted per call, so that a storm of connections leaves the keys alone.
constexpr int kAcceptsPerCall = 4;
// A socket that took nothing is tried again after this, then less and less
// often, so a client that stopped reading costs next to nothing.
constexpr Micros kFirstWriteRetry = 50'000;
constexpr Micros kLastWriteRetry = kMicrosPerSecond;

}  // namespace

struct ConnectionServer::Held {
  // Wants a wake only while the conversation takes input: the rest stays in
  // the socket, so a flooding client is read no faster than it is answered.
  struct Source : WaitSource {
    Held* held = nullptr;
    bool WantsWake() const override { return !held->running && held->conversation->TakesInput(); }
    bool InputWaiting() override { return held->connection->InputWaiting(); }
    PollHandle pollHandle() const override { return held->connection->pollHandle(); }
    std::optional<Micros> NextArrival() const override { return held->connection->NextArrival(); }
  };

  Held(std::uint64_t id, std::unique_ptr<Connection> accepted)
      : id(id), connection(std::move(accepted)) {
    source.held = this;
  }

  std::uint64_t id;
  std::unique_ptr<Connection> connection;
  std::unique_ptr<Conversation> conversation;
  std::string unsent;  // answers the socket has not taken yet
  Micros writeRetryAt = 0;
  Micros writeRetryDelay = kFirstWriteRetry;
  bool running = false;  // being answered, perhaps inside a wait
  // Its last whole request, or its connect if none came yet.
  Micros lastRequestAt = 0;
  Source source;
  Watch watch;
};

ConnectionServer::ConnectionServer(Platform& platform, std::unique_ptr<Listener> listener,
                                   ConversationProtocol& protocol, ConnectionLimits limits, Log log)
    : platform_(platform),
      listener_(std::move(listener)),
      protocol_(protocol),
      limits_(std::move(limits)),
      log_(std::move(log)) {
  timer_.server = this;
  WatchRegistry& watches = platform_.clock.watches();
  listenerWatch_ = watches.Add(*listener_, [this] { Accept(); });
  timerWatch_ = watches.Add(timer_, [this] { ServeTimer(); });
}

ConnectionServer::~ConnectionServer() {
  listenerWatch_.Reset();
  timerWatch_.Reset();
  for (auto& held : held_) {
    held->watch.Reset();
    held->connection->Close();
  }
}

void ConnectionServer::Tell(const std::string& peer, const std::string& what) const {
  if (log_) log_("client " + peer + what);
}

ConnectionServer::Held* ConnectionServer::Find(std::uint64_t id) {
  for (auto& held : held_)
    if (held->id == id) return held.get();
  return nullptr;
}

void ConnectionServer::Drop(std::uint64_t id, const std::string& why) {
  const auto found =
      std::find_if(held_.begin(), held_.end(), [id](const auto& held) { return held->id == id; });
  if (found == held_.end()) return;
  Tell((*found)->connection->peer(), " " + why);
  (*found)->watch.Reset();
  (*found)->connection->Close();
  held_.erase(found);
}

void ConnectionServer::Accept() {
  for (int accepted = 0; accepted < kAcceptsPerCall; ++accepted) {
    std::unique_ptr<Connection> connection;
    try {
      connection = listener_->Accept();
    } catch (const DeviceError& error) {
      if (log_) log_("accepting a client failed: " + error.detail());
      return;
    }
    if (!connection) return;
    if (held_.size() >= limits_.maxConnections && !EvictIdle()) {
      const std::string_view refusal = limits_.tooMany;
      try {
        connection->Write({reinterpret_cast<const std::uint8_t*>(refusal.data()), refusal.size()});
      } catch (const DeviceError&) {
        // Closed below all the same.
      }
      Tell(connection->peer(), " refused: too many clients");
      connection->Close();
      continue;
    }
    auto held = std::make_unique<Held>(nextId_++, std::move(connection));
    const std::uint64_t id = held->id;
    held->conversation = protocol_.Open(id, held->connection->peer());
    held->lastRequestAt = platform_.clock.Now();
    held->watch = platform_.clock.watches().Add(held->source, [this, id] { Read(id); });
    Tell(held->connection->peer(), " connected");
    held_.push_back(std::move(held));
  }
}

bool ConnectionServer::EvictIdle() {
  std::vector<HeldPlace> places;
  for (const auto& held : held_)
    places.push_back({held->id, held->lastRequestAt, held->running || held->conversation->Busy()});
  const Micros now = platform_.clock.Now();
  const std::optional<std::uint64_t> idle = ConnectionToEvict(places, now);
  if (!idle) return false;
  const Micros silent = now - Find(*idle)->lastRequestAt;
  Drop(*idle, "closed for a new client: no command line for " +
                  std::to_string(silent / kMicrosPerSecond) + " s");
  return true;
}

void ConnectionServer::Read(std::uint64_t id) {
  Held* held = Find(id);
  if (held == nullptr || held->running) return;
  // A socket's failure is that connection's alone: it never reaches the
  // operator's command that happened to be waiting.
  try {
    Received received = held->connection->Read(held->conversation->InputRoom());
    const bool request = held->conversation->Receive(std::string_view(
        reinterpret_cast<const char*>(received.bytes.data()), received.bytes.size()));
    if (received.peerClosed) {
      // Nobody is left to read an answer.
      Drop(id, "disconnected");
      return;
    }
    if (request) held->lastRequestAt = platform_.clock.Now();
    if (!Advance(*held)) Drop(id, WhyGone(*held));
  } catch (const DeviceError& error) {
    Drop(id, "dropped: " + error.detail());
  }
}

std::string ConnectionServer::WhyGone(const Held& held) const {
  if (std::optional<std::string> why = held.conversation->WhyClosed()) return *why;
  if (held.unsent.size() > limits_.maxUnsent) return "dropped: not reading its answers";
  return "disconnected";
}

bool ConnectionServer::Advance(Held& held) {
  // Cleared however this ends, a DeviceError or the end by a signal included.
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{held.running};
  held.running = true;
  held.conversation->Advance(held.unsent);
  return Flush(held);
}

void ConnectionServer::Serve(std::uint64_t id) {
  Held* held = Find(id);
  if (held == nullptr || held->running) return;
  try {
    if (!Advance(*held)) Drop(id, WhyGone(*held));
  } catch (const DeviceError& error) {
    Drop(id, "dropped: " + error.detail());
  }
}

bool ConnectionServer::Flush(Held& held) {
  if (!held.unsent.empty()) {
    const std::size_t taken = held.connection->Write(
        {reinterpret_cast<const std::uint8_t*>(held.unsent.data()), held.unsent.size()});
    held.unsent.erase(0, taken);
    if (taken > 0) held.writeRetryDelay = kFirstWriteRetry;
    if (!held.unsent.empty()) {
      held.writeRetryAt = platform_.clock.Now() + held.writeRetryDelay;
      held.writeRetryDelay = std::min(held.writeRetryDelay * 2, kLastWriteRetry);
    }
  }
  if (held.unsent.size() > limits_.maxUnsent || held.connection->peerClosed()) return false;
  return !(held.conversation->Closing() && held.unsent.empty());
}

bool ConnectionServer::Timer::InputWaiting() {
  const std::optional<Micros> wake = server->NextTimerWake();
  return wake && *wake <= server->platform_.clock.Now();
}

std::optional<Micros> ConnectionServer::Timer::NextArrival() const {
  return server->NextTimerWake();
}

std::optional<Micros> ConnectionServer::NextTimerWake() const {
  std::optional<Micros> wake = protocol_.NextWake();
  const auto consider = [&wake](Micros at) { wake = wake ? std::min(*wake, at) : at; };
  const Micros now = platform_.clock.Now();
  for (const auto& held : held_) {
    if (held->running) continue;
    if (const std::optional<Micros> at = held->conversation->NextWake(now)) consider(*at);
    if (!held->unsent.empty()) consider(held->writeRetryAt);
  }
  return wake;
}

void ConnectionServer::ServeTimer() {
  std::vector<std::uint64_t> due;
  const Micros now = platform_.clock.Now();
  for (const auto& held : held_) {
    if (held->running) continue;
    if (held->conversation->Due() || (!held->unsent.empty() && now >= held->writeRetryAt))
      due.push_back(held->id);
  }
  // An answer may drop its connection, and others may come and go
  // meanwhile: each is looked up again.
  for (const std::uint64_t id : due) Serve(id);
  protocol_.ServeTimer();
}

}  // namespace civ
