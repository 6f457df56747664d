#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/wait_source.h"

namespace civ {

// Where a listening socket listens: a host name or a numeric address
// ("127.0.0.1", "::1", "localhost") and a TCP port, 0 for any free one.
struct ListenAddress {
  std::string host;
  int port = 0;
  // "127.0.0.1:4532", "[::1]:4532": the subject of a DeviceError.
  std::string Text() const;
};

// What one read took from a connection.
struct Received {
  std::vector<std::uint8_t> bytes;
  bool peerClosed = false;  // the peer closed or reset: nothing more will come
};

// One accepted TCP connection, never blocking. Its input is waiting when
// bytes came or the peer closed: a handler that reads a close must close the
// connection or unregister it, as its descriptor stays readable for ever.
// Failures other than a peer going away throw DeviceError.
class Connection : public WaitSource {
 public:
  virtual ~Connection() = default;

  // The peer's address and port ("127.0.0.1:50312"), for reports.
  virtual const std::string& peer() const = 0;
  // Takes at most `limit` of the bytes waiting now; none when nothing is.
  virtual Received Read(std::size_t limit) = 0;
  // Hands the socket as much of `bytes` as it takes now and tells how much
  // that was; 0 when its buffer is full or the peer is gone.
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;
  // Seen by a read or a write: the peer closed or reset.
  virtual bool peerClosed() const = 0;
  // Closes now, dropping whatever was not yet sent; safe to repeat. The
  // destructor closes too.
  virtual void Close() = 0;
};

// A listening TCP socket, never blocking. Its input is waiting when a
// connection is there to be accepted.
class Listener : public WaitSource {
 public:
  virtual ~Listener() = default;

  // The port actually bound: the chosen one when listening on port 0.
  virtual int localPort() const = 0;
  // The next connection waiting, or null when none is.
  virtual std::unique_ptr<Connection> Accept() = 0;
};

// TCP sockets. Listen throws DeviceError: DeviceUnavailable for an address
// in use, PermissionDenied for a port the program may not take, DeviceFault
// for a host that names no address here; its detail says which.
class Network {
 public:
  virtual ~Network() = default;
  virtual std::unique_ptr<Listener> Listen(const ListenAddress& address) = 0;
};

}  // namespace civ
