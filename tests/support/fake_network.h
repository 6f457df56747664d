#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_error.h"
#include "platform/network.h"
#include "platform/time.h"

namespace civ::test {

class VirtualClock;
class FakeNetwork;

// One write the program made on a client's connection: the bytes the
// socket took, at the virtual time it took them.
struct SocketWrite {
  Micros at = 0;
  std::string text;
  bool operator==(const SocketWrite&) const = default;
};
void PrintTo(const SocketWrite& write, std::ostream* out);

// A scripted client of a port: it connects at a virtual time, sends text
// at virtual times, may stop reading for a while (the socket's buffer then
// fills and writes are taken in part, then not at all) and may close.
// Everything the program wrote to it is kept with its time.
class FakeClient {
 public:
  FakeClient(int port, Micros connectAt, std::string peer)
      : port_(port), connectAt_(connectAt), peer_(std::move(peer)) {}

  FakeClient& SendAt(Micros at, std::string_view text);
  // From `at` on, the client sends nothing more and the program's reads see
  // the close once they took what came before.
  FakeClient& CloseAt(Micros at);
  // From `at` on, the connection is reset: what the program had not read is
  // lost, its reads see the close at once and its writes reach nobody.
  FakeClient& ResetAt(Micros at);
  FakeClient& StopReadingAt(Micros at);
  // What the stop left in the socket's buffer is read at once.
  FakeClient& ResumeReadingAt(Micros at);

  const std::vector<SocketWrite>& received() const { return received_; }
  std::string ReceivedText() const;
  // When the program accepted it; nothing while it waits or once refused
  // (nothing listened when it connected).
  std::optional<Micros> acceptedAt() const { return acceptedAt_; }
  bool refused() const { return refused_; }
  // When the program closed its end.
  std::optional<Micros> closedByProgramAt() const { return closedByProgramAt_; }
  const std::string& peer() const { return peer_; }

 private:
  friend class FakeNetwork;
  friend class FakeListener;
  friend class FakeConnection;
  struct Send {
    Micros at = 0;
    std::string text;
  };

  bool ResetBy(Micros now) const { return resetAt_ && *resetAt_ <= now; }
  bool ClosedBy(Micros now) const { return (closeAt_ && *closeAt_ <= now) || ResetBy(now); }
  // The earlier of the close and the reset.
  std::optional<Micros> EndAt() const;
  bool ReadingAt(Micros now) const;
  // Moves what has been sent by `now` into `pending_`.
  void Gather(Micros now);

  int port_;
  Micros connectAt_;
  std::string peer_;
  std::vector<Send> sends_;  // in time order
  std::size_t nextSend_ = 0;
  std::string pending_;  // sent, not yet read by the program
  std::optional<Micros> closeAt_;
  std::optional<Micros> resetAt_;
  std::map<Micros, bool> readingFrom_;  // reading switched on or off at a time
  std::size_t unread_ = 0;              // in the socket's buffer while not reading
  std::optional<Micros> acceptedAt_;
  bool refused_ = false;
  std::optional<Micros> closedByProgramAt_;
  std::vector<SocketWrite> received_;
};

// A listening port on the virtual clock: its input is waiting when a
// scripted client's connect time has come.
class FakeListener : public Listener {
 public:
  FakeListener(FakeNetwork& network, int port, Micros listenedAt);
  ~FakeListener() override;

  int localPort() const override { return port_; }
  std::unique_ptr<Connection> Accept() override;
  bool InputWaiting() override;
  std::optional<Micros> NextArrival() const override;

 private:
  // The next client of this port whose time has come, refusing those that
  // connected before it listened.
  FakeClient* NextDue();

  FakeNetwork& network_;
  int port_;
  Micros listenedAt_;
};

class FakeConnection : public Connection {
 public:
  FakeConnection(FakeNetwork& network, std::shared_ptr<FakeClient> client)
      : network_(network), client_(std::move(client)) {}
  ~FakeConnection() override { Close(); }

  const std::string& peer() const override { return client_->peer(); }
  Received Read(std::size_t limit) override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  bool peerClosed() const override { return peerClosed_; }
  void Close() override;

  bool InputWaiting() override;
  std::optional<Micros> NextArrival() const override;

 private:
  FakeNetwork& network_;
  std::shared_ptr<FakeClient> client_;
  bool closed_ = false;
  bool peerClosed_ = false;
};

// TCP on the virtual clock. Ports are free unless listened on; port 0
// listens on the next free one from kFirstFreePort.
class FakeNetwork : public Network {
 public:
  static constexpr int kFirstFreePort = 40'000;
  static constexpr std::size_t kDefaultSocketBuffer = 4096;

  explicit FakeNetwork(VirtualClock& clock) : clock_(clock) {}

  // A client that connects to `port` at `at`; script it through the result,
  // which lives as long as the network.
  FakeClient& Connect(int port, Micros at);
  // The next Listen throws DeviceError(code, address, detail).
  void FailNextListen(ErrorCode code, std::string detail);
  // How many bytes a client that stopped reading lets pile up.
  void SetSocketBuffer(std::size_t bytes) { socketBuffer_ = bytes; }

  std::unique_ptr<Listener> Listen(const ListenAddress& address) override;
  bool Listening(int port) const { return listening_.count(port) != 0; }

 private:
  friend class FakeListener;
  friend class FakeConnection;

  VirtualClock& clock_;
  std::vector<std::shared_ptr<FakeClient>> clients_;  // in order of connect time
  std::map<int, FakeListener*> listening_;
  std::optional<DeviceError> nextListenFailure_;
  std::size_t socketBuffer_ = kDefaultSocketBuffer;
};

// For machines with no network at all: listening is refused.
class NoNetwork : public Network {
 public:
  std::unique_ptr<Listener> Listen(const ListenAddress& address) override {
    throw DeviceError(ErrorCode::DeviceUnavailable, address.Text(), "no network");
  }
};

}  // namespace civ::test
