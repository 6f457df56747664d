/*
 * Plays scripted network peers in virtual time, without real sockets. A test scripts clients
 * through Connect; Listen then opens a listener, and Accept hands each due client to a connection
 * that reads and writes the client's own queues. Nothing runs in the background: calls compare the
 * script with the clock's present time, so events take effect when something asks. The order of
 * clients and of sends by time is what lets the searches stop at the first future entry.
 */
#include "support/fake_network.h"

#include <algorithm>
#include <utility>

#include "support/virtual_clock.h"

namespace civ::test {

void PrintTo(const SocketWrite& write, std::ostream* out) {
  *out << "{at " << write.at << ": \"" << write.text << "\"}";
}

// The search starts at nextSend_, so sends already gathered keep their places and a late addition
// still lands among those to come.
FakeClient& FakeClient::SendAt(Micros at, std::string_view text) {
  // After every send of the same time, so that scripts read in order.
  auto later = std::upper_bound(sends_.begin() + static_cast<std::ptrdiff_t>(nextSend_),
                                sends_.end(), at, [](Micros t, const Send& s) { return t < s.at; });
  sends_.insert(later, {at, std::string(text)});
  return *this;
}

FakeClient& FakeClient::CloseAt(Micros at) {
  closeAt_ = at;
  return *this;
}

FakeClient& FakeClient::ResetAt(Micros at) {
  resetAt_ = at;
  return *this;
}

// Whichever of close and reset comes first ends the client; with neither scripted, it stays open.
std::optional<Micros> FakeClient::EndAt() const {
  if (closeAt_ && resetAt_) return std::min(*closeAt_, *resetAt_);
  return closeAt_ ? closeAt_ : resetAt_;
}

FakeClient& FakeClient::StopReadingAt(Micros at) {
  readingFrom_[at] = false;
  return *this;
}

FakeClient& FakeClient::ResumeReadingAt(Micros at) {
  readingFrom_[at] = true;
  return *this;
}

std::string FakeClient::ReceivedText() const {
  std::string text;
  for (const auto& write : received_) text += write.text;
  return text;
}

// The last switch at or before now decides, and a client without one reads from the start. Stopped
// at 100 and resumed at 300, it is not reading at 299 but is at 300.
bool FakeClient::ReadingAt(Micros now) const {
  auto after = readingFrom_.upper_bound(now);
  return after == readingFrom_.begin() || std::prev(after)->second;
}

void FakeClient::Gather(Micros now) {
  while (nextSend_ < sends_.size() && sends_[nextSend_].at <= now) {
    // Nothing is sent after the close; a send of its time comes before it.
    const std::optional<Micros> end = EndAt();
    if (!end || sends_[nextSend_].at <= *end) pending_ += sends_[nextSend_].text;
    ++nextSend_;
  }
  // A reset also discards bytes that were gathered but not yet read, whereas a plain close leaves
  // them to be read.
  if (ResetBy(now)) pending_.clear();
}

// The network keeps a bare pointer to the listener until the destructor removes it, so the network
// must outlive the listener.
FakeListener::FakeListener(FakeNetwork& network, int port, Micros listenedAt)
    : network_(network), port_(port), listenedAt_(listenedAt) {
  network_.listening_[port_] = this;
}

FakeListener::~FakeListener() {
  network_.listening_.erase(port_);
}

FakeClient* FakeListener::NextDue() {
  const Micros now = network_.clock_.virtualNow();
  for (const auto& client : network_.clients_) {
    if (client->port_ != port_ || client->acceptedAt_ || client->refused_) continue;
    if (client->connectAt_ > now) return nullptr;
    // A client that came before the port was listening is refused for good, even if a later
    // listener opens there. With listening begun at 500, a client at 400 is refused and one at 500
    // is accepted.
    if (client->connectAt_ < listenedAt_) {
      client->refused_ = true;
      continue;
    }
    return client.get();
  }
  return nullptr;
}

std::unique_ptr<Connection> FakeListener::Accept() {
  FakeClient* due = NextDue();
  if (due == nullptr) {
    network_.clock_.NoteIdlePoll();
    return nullptr;
  }
  due->acceptedAt_ = network_.clock_.virtualNow();
  // NextDue gives a plain pointer; the loop finds the shared one, which the connection is built
  // from.
  for (const auto& client : network_.clients_) {
    if (client.get() == due) return std::make_unique<FakeConnection>(network_, client);
  }
  return nullptr;
}

bool FakeListener::InputWaiting() {
  return NextDue() != nullptr;
}

// Passes over clients that came too early without marking them refused. The time returned may
// already be past if a due client has not been accepted.
std::optional<Micros> FakeListener::NextArrival() const {
  for (const auto& client : network_.clients_) {
    if (client->port_ != port_ || client->acceptedAt_ || client->refused_) continue;
    if (client->connectAt_ >= listenedAt_) return client->connectAt_;
  }
  return std::nullopt;
}

Received FakeConnection::Read(std::size_t limit) {
  Received received;
  const Micros now = network_.clock_.virtualNow();
  if (closed_) return {{}, true};
  client_->Gather(now);
  const std::size_t taken = std::min(limit, client_->pending_.size());
  received.bytes.assign(client_->pending_.begin(),
                        client_->pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  client_->pending_.erase(0, taken);
  // The close is reported only once the queue is empty. With 10 bytes pending, a limit of 4 and
  // the client closed, reads give 4, 4 and 2 bytes, and the third carries the flag.
  if (client_->pending_.empty() && client_->ClosedBy(now)) peerClosed_ = true;
  received.peerClosed = peerClosed_;
  if (taken == 0 && !peerClosed_) network_.clock_.NoteIdlePoll();
  return received;
}

std::size_t FakeConnection::Write(std::span<const std::uint8_t> bytes) {
  const Micros now = network_.clock_.virtualNow();
  if (closed_ || bytes.empty()) return 0;
  if (client_->ClosedBy(now)) {
    peerClosed_ = true;
    return 0;
  }
  std::size_t taken = bytes.size();
  if (client_->ReadingAt(now)) {
    client_->unread_ = 0;
  } else {
    // A client that has stopped reading takes only what the socket buffer still holds room for:
    // with a buffer of 10 and 7 unread, a write of 5 takes 3 and the next takes 0. The inner min
    // keeps the unsigned subtraction from wrapping.
    const std::size_t room =
        network_.socketBuffer_ - std::min(network_.socketBuffer_, client_->unread_);
    taken = std::min(taken, room);
    client_->unread_ += taken;
  }
  if (taken > 0) {
    client_->received_.push_back({now, std::string(bytes.begin(), bytes.begin() + taken)});
  }
  return taken;
}

void FakeConnection::Close() {
  if (closed_) return;
  closed_ = true;
  client_->closedByProgramAt_ = network_.clock_.virtualNow();
}

bool FakeConnection::InputWaiting() {
  if (closed_) return false;
  const Micros now = network_.clock_.virtualNow();
  client_->Gather(now);
  return !client_->pending_.empty() || client_->ClosedBy(now);
}

std::optional<Micros> FakeConnection::NextArrival() const {
  if (closed_) return std::nullopt;
  const Micros now = network_.clock_.virtualNow();
  const FakeClient& client = *client_;
  // Input already waiting, or a close already reached, counts as arriving now.
  if (!client.pending_.empty() || client.ClosedBy(now)) return now;
  std::optional<Micros> next = client.EndAt();
  if (client.nextSend_ < client.sends_.size()) {
    const Micros send = client.sends_[client.nextSend_].at;
    next = next ? std::min(*next, send) : send;
  }
  return next;
}

FakeClient& FakeNetwork::Connect(int port, Micros at) {
  const std::string peer = "127.0.0.1:" + std::to_string(50'000 + clients_.size());
  auto client = std::make_shared<FakeClient>(port, at, peer);
  // In connect order, clients of the same time in the order scripted.
  auto later = std::upper_bound(clients_.begin(), clients_.end(), at,
                                [](Micros t, const auto& c) { return t < c->connectAt_; });
  // Inserting moves only the pointers, so a client reference returned earlier stays valid for
  // further scripting.
  return **clients_.insert(later, std::move(client));
}

void FakeNetwork::FailNextListen(ErrorCode code, std::string detail) {
  nextListenFailure_ = DeviceError(code, {}, std::move(detail));
}

std::unique_ptr<Listener> FakeNetwork::Listen(const ListenAddress& address) {
  if (nextListenFailure_) {
    // The exchange clears the failure, so it strikes one Listen only; the address is filled in
    // here because it was not known when the failure was set.
    const DeviceError failure = *std::exchange(nextListenFailure_, std::nullopt);
    throw DeviceError(failure.code(), address.Text(), failure.detail());
  }
  int port = address.port;
  // Port 0 asks for any free port: the search goes up from kFirstFreePort past those in use.
  if (port == 0) {
    port = kFirstFreePort;
    while (Listening(port)) ++port;
  } else if (Listening(port)) {
    throw DeviceError(ErrorCode::DeviceUnavailable, address.Text(), "listening: address in use");
  }
  return std::make_unique<FakeListener>(*this, port, clock_.virtualNow());
}

}  // namespace civ::test
