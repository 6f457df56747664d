#pragma once

#include <memory>
#include <string>

#include "platform/network.h"
#include "platform/posix/unique_fd.h"

namespace civ::posix {

// One accepted TCP connection, non-blocking, Nagle off so that a short
// answer leaves at once.
class PosixConnection : public Connection {
 public:
  PosixConnection(UniqueFd fd, std::string peer);

  const std::string& peer() const override { return peer_; }
  Received Read(std::size_t limit) override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  bool peerClosed() const override { return peerClosed_; }
  void Close() override { fd_.Reset(); }

  bool InputWaiting() override;
  PollHandle pollHandle() const override;

 private:
  UniqueFd fd_;
  std::string peer_;
  bool peerClosed_ = false;
};

class PosixListener : public Listener {
 public:
  PosixListener(UniqueFd fd, std::string subject, int localPort);

  int localPort() const override { return localPort_; }
  std::unique_ptr<Connection> Accept() override;

  bool InputWaiting() override;
  PollHandle pollHandle() const override { return PollHandle::Watch(fd_.get()); }

 private:
  UniqueFd fd_;
  std::string subject_;
  int localPort_;
};

// TCP over the system's sockets. The address reuse option is set, so that
// a restart finds the port free at once after its connections closed.
class PosixNetwork : public Network {
 public:
  std::unique_ptr<Listener> Listen(const ListenAddress& address) override;
};

}  // namespace civ::posix
