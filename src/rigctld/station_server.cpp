#include "rigctld/station_server.h"

#include <algorithm>

#include "link/station.h"
#include "rigctld/hamlib_status.h"
#include "rigctld/live_readings.h"

namespace civ::rigctld {

class StationServer::Client : public Conversation {
 public:
  Client(StationServer& server, std::uint64_t id, std::string peer)
      : id(id), server_(server), peer_(std::move(peer)), session_(server.station_.profile()) {
    server_.clients_.push_back(this);
  }
  ~Client() override { std::erase(server_.clients_, this); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Read only while no set waits for the line, so that a flooding client is
  // read no faster than it is answered.
  bool TakesInput() const override { return !change && session_.InputRoom() > 0; }
  std::size_t InputRoom() const override { return session_.InputRoom(); }
  bool Receive(std::string_view bytes) override {
    session_.Receive(bytes);
    const bool line = bytes.find('\n') != std::string_view::npos;
    if (line) server_.pace_.NoteClientCommand();
    return line;
  }
  void Advance(std::string& out) override;
  // A set waiting for the line, or on it, is in use as much as one being
  // answered.
  bool Busy() const override { return change.has_value(); }
  bool Due() const override { return change ? !onLine : session_.LineWaiting(); }
  std::optional<Micros> NextWake(Micros now) const override;
  bool Closing() const override { return session_.Closing(); }
  std::optional<std::string> WhyClosed() const override {
    if (session_.LineTooLong()) return "dropped: a line over 1 KiB";
    return std::nullopt;
  }

  // Its set has been answered by the line.
  void Answered() {
    onLine = false;
    change.reset();
    session_.Finish(status::Ok);
  }

  const std::uint64_t id;
  std::optional<ReceiverChange> change;  // a set waiting for the line, or on it
  bool onLine = false;                   // its frame is out, its answer to come
  std::uint64_t queued = 0;              // its place in the line of sets

 private:
  StationServer& server_;
  std::string peer_;
  ClientSession session_;
  // Since when the operator's job has kept the line from it.
  std::optional<Micros> heldOutSince_;
};

void StationServer::Client::Advance(std::string& out) {
  LinePace& pace = server_.pace_;
  for (;;) {
    if (change) {
      if (onLine) break;
      const Micros now = server_.platform_.clock.Now();
      if (pace.ReadyForSet() && server_.NextInLine() == this) {
        if (const std::optional<int> failed = pace.Begin(id, *change)) {
          server_.connections_.Tell(peer_, ": a set failed (RPRT " + std::to_string(*failed) + ")");
          session_.Finish(*failed);
          change.reset();
          continue;
        }
        onLine = true;
        break;
      }
      if (!pace.HeldByOthers()) {
        heldOutSince_.reset();
        break;
      }
      if (!heldOutSince_) heldOutSince_ = now;
      if (now - *heldOutSince_ < kLineWait) break;
      // The operator's job keeps the line: nothing goes on it later.
      session_.Finish(status::BusBusy);
      change.reset();
    }
    std::optional<ReceiverChange> next =
        session_.Run(LiveReadings(server_.station_.state, [&pace] { pace.NoteRead(); }));
    out += session_.Output();
    session_.ConsumeOutput(session_.Output().size());
    if (!next) break;
    change = std::move(next);
    queued = server_.nextQueued_++;
    heldOutSince_.reset();
  }
}

std::optional<Micros> StationServer::Client::NextWake(Micros now) const {
  const LinePace& pace = server_.pace_;
  if (!change) {
    // What the session still holds after a set is carried out at once.
    if (session_.LineWaiting()) return now;
    return std::nullopt;
  }
  // On the line, the pace wakes for its answer.
  if (onLine) return std::nullopt;
  if (const auto setAt = pace.NextSetAt(); setAt && server_.NextInLine() == this)
    return std::max(now, *setAt);
  if (pace.HeldByOthers()) return heldOutSince_ ? *heldOutSince_ + kLineWait : now;
  return std::nullopt;
}

StationServer::StationServer(Platform& platform, Station& station,
                             std::unique_ptr<Listener> listener, Log log)
    : platform_(platform),
      station_(station),
      pace_(platform, station, [this](std::uint64_t id) { Answered(id); }),
      connections_(platform, std::move(listener), *this, {kMaxClients, kTooManyClients, kMaxUnsent},
                   std::move(log)) {}

StationServer::~StationServer() = default;

std::unique_ptr<Conversation> StationServer::Open(std::uint64_t id, const std::string& peer) {
  return std::make_unique<Client>(*this, id, peer);
}

const StationServer::Client* StationServer::NextInLine() const {
  const Client* first = nullptr;
  for (const Client* client : clients_)
    if (client->change && !client->onLine && (first == nullptr || client->queued < first->queued))
      first = client;
  return first;
}

void StationServer::Answered(std::uint64_t id) {
  const auto found = std::find_if(clients_.begin(), clients_.end(),
                                  [id](const Client* client) { return client->id == id; });
  if (found == clients_.end() || !(*found)->onLine) return;
  (*found)->Answered();
  connections_.Serve(id);
}

}  // namespace civ::rigctld
