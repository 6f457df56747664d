#include "rigctld/station_server.h"

#include <algorithm>

#include "link/link_context.h"
#include "link/station.h"
#include "platform/device_error.h"
#include "rigctld/hamlib_status.h"
#include "rigctld/idle_eviction.h"
#include "rigctld/live_readings.h"

namespace civ::rigctld {
namespace {

// Accepted per call, so that a storm of connections leaves the keys alone.
constexpr int kAcceptsPerCall = 4;
// A socket that took nothing is tried again after this, then less and less
// often, so a client that stopped reading costs next to nothing.
constexpr Micros kFirstWriteRetry = 50'000;
constexpr Micros kLastWriteRetry = kMicrosPerSecond;

}  // namespace

struct StationServer::Client {
  // Wants a wake only while the session takes input and no set waits for
  // the line: the rest stays in the socket, so a flooding client is read
  // no faster than it is answered.
  struct Source : WaitSource {
    Client* client = nullptr;
    bool WantsWake() const override {
      return !client->running && !client->change && client->session.InputRoom() > 0;
    }
    bool InputWaiting() override { return client->connection->InputWaiting(); }
    PollHandle pollHandle() const override { return client->connection->pollHandle(); }
    std::optional<Micros> NextArrival() const override { return client->connection->NextArrival(); }
  };

  Client(std::uint64_t id, std::unique_ptr<Connection> accepted, const ReceiverProfile& profile)
      : id(id), connection(std::move(accepted)), session(profile) {
    source.client = this;
  }

  std::uint64_t id;
  std::unique_ptr<Connection> connection;
  ClientSession session;
  std::string unsent;                    // answers the socket has not taken yet
  std::optional<ReceiverChange> change;  // a set waiting for the line, or on it
  bool onLine = false;                   // its frame is out, its answer to come
  std::uint64_t queued = 0;              // its place in the line of sets
  // Since when the operator's job has kept the line from it.
  std::optional<Micros> heldOutSince;
  Micros writeRetryAt = 0;
  Micros writeRetryDelay = kFirstWriteRetry;
  bool running = false;  // its commands are being carried out, perhaps inside a wait
  // Its last complete command line, or its connect if none came yet.
  Micros lastLineAt = 0;
  Source source;
  Watch watch;
};

StationServer::StationServer(Platform& platform, Station& station,
                             std::unique_ptr<Listener> listener, Log log)
    : platform_(platform),
      station_(station),
      listener_(std::move(listener)),
      log_(std::move(log)),
      pace_(platform, station, [this](std::uint64_t id) { Answered(id); }) {
  timer_.server = this;
  WatchRegistry& watches = platform_.clock.watches();
  listenerWatch_ = watches.Add(*listener_, [this] { AcceptClients(); });
  timerWatch_ = watches.Add(timer_, [this] { ServeTimer(); });
}

StationServer::~StationServer() {
  listenerWatch_.Reset();
  timerWatch_.Reset();
  for (auto& client : clients_) {
    client->watch.Reset();
    client->connection->Close();
  }
}

StationServer::Client* StationServer::Find(std::uint64_t id) {
  for (auto& client : clients_)
    if (client->id == id) return client.get();
  return nullptr;
}

void StationServer::Drop(std::uint64_t id, const std::string& why) {
  const auto found = std::find_if(clients_.begin(), clients_.end(),
                                  [id](const auto& client) { return client->id == id; });
  if (found == clients_.end()) return;
  if (log_) log_("client " + (*found)->connection->peer() + " " + why);
  (*found)->watch.Reset();
  (*found)->connection->Close();
  clients_.erase(found);
}

void StationServer::AcceptClients() {
  for (int accepted = 0; accepted < kAcceptsPerCall; ++accepted) {
    std::unique_ptr<Connection> connection;
    try {
      connection = listener_->Accept();
    } catch (const DeviceError& error) {
      if (log_) log_("accepting a client failed: " + error.detail());
      return;
    }
    if (!connection) return;
    if (clients_.size() >= kMaxClients && !EvictIdleClient()) {
      const std::string_view refusal = kTooManyClients;
      try {
        connection->Write({reinterpret_cast<const std::uint8_t*>(refusal.data()), refusal.size()});
      } catch (const DeviceError&) {
        // Closed below all the same.
      }
      if (log_) log_("client " + connection->peer() + " refused: too many clients");
      connection->Close();
      continue;
    }
    auto client = std::make_unique<Client>(nextId_++, std::move(connection), station_.profile());
    const std::uint64_t id = client->id;
    client->lastLineAt = platform_.clock.Now();
    client->watch = platform_.clock.watches().Add(client->source, [this, id] { ServeClient(id); });
    if (log_) log_("client " + client->connection->peer() + " connected");
    clients_.push_back(std::move(client));
  }
}

bool StationServer::EvictIdleClient() {
  std::vector<HeldPlace> places;
  // A client whose set waits for the line, or is on it, is in use as much
  // as one being served.
  for (const auto& client : clients_)
    places.push_back({client->id, client->lastLineAt, client->running || client->change});
  const Micros now = platform_.clock.Now();
  const std::optional<std::uint64_t> idle = ConnectionToEvict(places, now);
  if (!idle) return false;
  const Micros silent = now - Find(*idle)->lastLineAt;
  Drop(*idle, "closed for a new client: no command line for " +
                  std::to_string(silent / kMicrosPerSecond) + " s");
  return true;
}

void StationServer::ServeClient(std::uint64_t id) {
  Client* client = Find(id);
  if (client == nullptr || client->running) return;
  // A socket's failure is that client's alone: it never reaches the
  // operator's command that happened to be waiting.
  try {
    Received received = client->connection->Read(client->session.InputRoom());
    const std::string_view bytes(reinterpret_cast<const char*>(received.bytes.data()),
                                 received.bytes.size());
    client->session.Receive(bytes);
    if (bytes.find('\n') != std::string_view::npos) pace_.NoteClientCommand();
    if (received.peerClosed) {
      // Nobody is left to read an answer.
      Drop(id, "disconnected");
      return;
    }
    if (std::find(received.bytes.begin(), received.bytes.end(), '\n') != received.bytes.end())
      client->lastLineAt = platform_.clock.Now();
    if (!Advance(*client)) Drop(id, WhyGone(*client));
  } catch (const DeviceError& error) {
    Drop(id, "dropped: " + error.detail());
  }
}

std::string StationServer::WhyGone(const Client& client) {
  if (client.session.LineTooLong()) return "dropped: a line over 1 KiB";
  if (client.unsent.size() > kMaxUnsent) return "dropped: not reading its answers";
  return "disconnected";
}

const StationServer::Client* StationServer::NextInLine() const {
  const Client* first = nullptr;
  for (const auto& client : clients_)
    if (client->change && !client->onLine && (first == nullptr || client->queued < first->queued))
      first = client.get();
  return first;
}

bool StationServer::Advance(Client& client) {
  // Cleared however this ends, a DeviceError or the end by a signal included.
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{client.running};
  client.running = true;
  for (;;) {
    if (client.change) {
      if (client.onLine) break;
      const Micros now = platform_.clock.Now();
      if (pace_.ReadyForSet() && NextInLine() == &client) {
        if (const std::optional<int> failed = pace_.Begin(client.id, *client.change)) {
          if (log_)
            log_("client " + client.connection->peer() + ": a set failed (RPRT " +
                 std::to_string(*failed) + ")");
          client.session.Finish(*failed);
          client.change.reset();
          continue;
        }
        client.onLine = true;
        break;
      }
      if (!pace_.HeldByOthers()) {
        client.heldOutSince.reset();
        break;
      }
      if (!client.heldOutSince) client.heldOutSince = now;
      if (now - *client.heldOutSince < kLineWait) break;
      // The operator's job keeps the line: nothing goes on it later.
      client.session.Finish(status::BusBusy);
      client.change.reset();
    }
    std::optional<ReceiverChange> change =
        client.session.Run(LiveReadings(station_.state, [this] { pace_.NoteRead(); }));
    client.unsent += client.session.Output();
    client.session.ConsumeOutput(client.session.Output().size());
    if (!change) break;
    client.change = std::move(change);
    client.queued = nextQueued_++;
    client.heldOutSince.reset();
  }
  return Flush(client);
}

void StationServer::Answered(std::uint64_t id) {
  Client* client = Find(id);
  if (client == nullptr || !client->onLine) return;
  client->onLine = false;
  client->change.reset();
  client->session.Finish(status::Ok);
  if (client->running) return;  // its own serving goes on from here
  try {
    if (!Advance(*client)) Drop(id, WhyGone(*client));
  } catch (const DeviceError& error) {
    Drop(id, "dropped: " + error.detail());
  }
}

bool StationServer::Flush(Client& client) {
  if (!client.unsent.empty()) {
    const std::size_t taken = client.connection->Write(
        {reinterpret_cast<const std::uint8_t*>(client.unsent.data()), client.unsent.size()});
    client.unsent.erase(0, taken);
    if (taken > 0) client.writeRetryDelay = kFirstWriteRetry;
    if (!client.unsent.empty()) {
      client.writeRetryAt = platform_.clock.Now() + client.writeRetryDelay;
      client.writeRetryDelay = std::min(client.writeRetryDelay * 2, kLastWriteRetry);
    }
  }
  if (client.unsent.size() > kMaxUnsent || client.connection->peerClosed()) return false;
  return !(client.session.Closing() && client.unsent.empty());
}

bool StationServer::Timer::InputWaiting() {
  const std::optional<Micros> wake = server->NextTimerWake();
  return wake && *wake <= server->platform_.clock.Now();
}

std::optional<Micros> StationServer::Timer::NextArrival() const {
  return server->NextTimerWake();
}

std::optional<Micros> StationServer::NextTimerWake() const {
  std::optional<Micros> wake = pace_.NextWake();
  const auto consider = [&wake](Micros at) { wake = wake ? std::min(*wake, at) : at; };
  const Micros now = platform_.clock.Now();
  const Client* next = NextInLine();
  for (const auto& client : clients_) {
    if (client->running) continue;
    if (client->change) {
      if (client->onLine) {
        // The pace wakes for its answer.
      } else if (const auto setAt = pace_.NextSetAt(); setAt && client.get() == next) {
        consider(std::max(now, *setAt));
      } else if (pace_.HeldByOthers()) {
        consider(client->heldOutSince ? *client->heldOutSince + kLineWait : now);
      }
    } else if (client->session.LineWaiting()) {
      // What the session still holds after a set is carried out at once.
      consider(now);
    }
    if (!client->unsent.empty()) consider(client->writeRetryAt);
  }
  return wake;
}

void StationServer::ServeTimer() {
  std::vector<std::uint64_t> due;
  const Micros now = platform_.clock.Now();
  for (const auto& client : clients_) {
    if (client->running) continue;
    const bool lineDue = client->change ? !client->onLine : client->session.LineWaiting();
    if (lineDue || (!client->unsent.empty() && now >= client->writeRetryAt))
      due.push_back(client->id);
  }
  // A client's answer may drop it, and the others may come and go
  // meanwhile: each is looked up again.
  for (const std::uint64_t id : due) {
    Client* client = Find(id);
    if (client == nullptr || client->running) continue;
    try {
      if (!Advance(*client)) Drop(id, WhyGone(*client));
    } catch (const DeviceError& error) {
      Drop(id, "dropped: " + error.detail());
    }
  }
  // After the sets, so that a set that waited goes before a refresh.
  pace_.Advance();
}

}  // namespace civ::rigctld
