/*
 * Turns non-blocking TCP sockets into the network service. Listen resolves an address and yields a
 * listener, Accept takes one waiting client at a time as a connection, and Read and Write move
 * whatever the kernel can give or take at once. A result that merely means "not now" comes back as
 * null, no bytes or a zero count, so a caller can wait on the poll handle and ask again. A
 * departed peer is recorded in the connection; other failures to read, write, accept or listen
 * leave as DeviceError.
 */
#include "platform/posix/posix_network.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "platform/device_error.h"

namespace civ::posix {
namespace {

// Connections the kernel completes before civctl accepts them. A burst of
// clients past a short queue has its SYNs dropped, and each waits a second
// for the retry; the kernel caps this at its own somaxconn.
constexpr int kBacklog = SOMAXCONN;

// The zero timeout makes this a look, never a wait. Any event counts, since poll reports POLLHUP
// and POLLERR unasked: a hangup must also bring the caller to read and learn of it.
bool Readable(int fd) {
  if (fd < 0) return false;
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0 && watched.revents != 0;
}

// A `why` left alone keeps the system's wording, so EMFILE changes only the code. With EADDRINUSE
// and "listening" the detail reads "listening: address in use".
[[noreturn]] void ThrowSocketError(int error, const std::string& subject, const char* doing) {
  ErrorCode code = ErrorCode::DeviceIoError;
  const char* why = std::strerror(error);
  switch (error) {
    case EADDRINUSE:
      code = ErrorCode::DeviceUnavailable;
      why = "address in use";
      break;
    case EACCES:
    case EPERM:
      code = ErrorCode::PermissionDenied;
      why = "permission denied";
      break;
    case EADDRNOTAVAIL:
      code = ErrorCode::DeviceFault;
      why = "no such address on this machine";
      break;
    case EMFILE:
    case ENFILE:
      code = ErrorCode::TooManyFiles;
      break;
    case ENOMEM:
    case ENOBUFS:
      code = ErrorCode::OutOfMemory;
      break;
    default:
      break;
  }
  std::string detail(doing);
  detail += ": ";
  detail += why;
  throw DeviceError(code, subject, std::move(detail));
}

std::string AddressText(const sockaddr_storage& address) {
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &in.sin_addr, host, sizeof host);
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &in6.sin6_addr, host, sizeof host);
    port = ntohs(in6.sin6_port);
  }
  return ListenAddress{host, port}.Text();
}

// Asks the socket itself, because a request for port 0 lets the kernel choose one; 0 comes back
// when the port cannot be told.
int BoundPort(int fd) {
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return 0;
  if (bound.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
  if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port);
  return 0;
}

}  // namespace

PosixConnection::PosixConnection(UniqueFd fd, std::string peer)
    : fd_(std::move(fd)), peer_(std::move(peer)) {
  const int on = 1;
  ::setsockopt(fd_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

Received PosixConnection::Read(std::size_t limit) {
  Received received;
  if (!fd_ || peerClosed_) {
    received.peerClosed = true;
    return received;
  }
  // Room for the full limit first, then cut to what came: with a limit of 4096 and 10 bytes
  // waiting, 10 remain.
  received.bytes.resize(limit);
  const ssize_t got = ::recv(fd_.get(), received.bytes.data(), limit, MSG_DONTWAIT);
  if (got > 0) {
    received.bytes.resize(static_cast<std::size_t>(got));
    return received;
  }
  received.bytes.clear();
  // Zero bytes mean the peer's end of stream only when some were asked for; a limit of 0 would get
  // the same answer from a live connection.
  if (got == 0 && limit > 0) {
    peerClosed_ = true;
  } else if (got < 0) {
    const int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) return received;
    // A reset or timeout is how a lost peer shows itself, so it ends the stream like a normal
    // close instead of throwing.
    if (error != ECONNRESET && error != ETIMEDOUT) ThrowSocketError(error, peer_, "reading");
    peerClosed_ = true;
  }
  received.peerClosed = peerClosed_;
  return received;
}

// May send only part of the bytes: the count tells the caller where to resume. On an open
// connection zero means that nothing could go just now or that the peer is lost; peerClosed()
// tells them apart.
std::size_t PosixConnection::Write(std::span<const std::uint8_t> bytes) {
  if (!fd_ || peerClosed_ || bytes.empty()) return 0;
  // MSG_NOSIGNAL: a gone peer is an answer here, never a SIGPIPE.
  const ssize_t sent = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<std::size_t>(sent);
  const int error = errno;
  if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) return 0;
  if (error != EPIPE && error != ECONNRESET && error != ETIMEDOUT) {
    ThrowSocketError(error, peer_, "writing");
  }
  peerClosed_ = true;
  return 0;
}

bool PosixConnection::InputWaiting() {
  return Readable(fd_.get());
}

PollHandle PosixConnection::pollHandle() const {
  return fd_ ? PollHandle::Watch(fd_.get()) : PollHandle::None();
}

PosixListener::PosixListener(UniqueFd fd, std::string subject, int localPort)
    : fd_(std::move(fd)), subject_(std::move(subject)), localPort_(localPort) {}

std::unique_ptr<Connection> PosixListener::Accept() {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  const int fd = ::accept4(fd_.get(), reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd >= 0) return std::make_unique<PosixConnection>(UniqueFd(fd), AddressText(peer));
  const int error = errno;
  switch (error) {
    // Nothing waiting, or a connection that went before it was taken.
    case EAGAIN:
#if EAGAIN != EWOULDBLOCK
    case EWOULDBLOCK:
#endif
    case EINTR:
    case ECONNABORTED:
    // Linux hands accept the network errors already pending on the new connection. They concern
    // that one client, so the listener carries on.
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
      return nullptr;
    default:
      ThrowSocketError(error, subject_, "accepting a connection");
  }
}

bool PosixListener::InputWaiting() {
  return Readable(fd_.get());
}

std::unique_ptr<Listener> PosixNetwork::Listen(const ListenAddress& address) {
  const std::string subject = address.Text();
  if (address.port < 0 || address.port > 65535) {
    throw DeviceError(ErrorCode::BadFileNameOrNumber, subject, "no such port");
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(address.port);
  // With AI_PASSIVE a null host asks for the wildcard address, so an empty host is not tied to one
  // interface.
  const char* host = address.host.empty() ? nullptr : address.host.c_str();
  const int lookup = ::getaddrinfo(host, service.c_str(), &hints, &found);
  if (lookup != 0) {
    throw DeviceError(ErrorCode::DeviceFault, subject,
                      std::string("bad host: ") + ::gai_strerror(lookup));
  }
  struct FreeInfo {
    addrinfo* info;
    ~FreeInfo() { ::freeaddrinfo(info); }
  } freeInfo{found};

  // The first address that takes the socket; the error of the first that
  // refused, should none take it.
  int firstError = 0;
  for (const addrinfo* candidate = found; candidate != nullptr; candidate = candidate->ai_next) {
    UniqueFd fd(::socket(candidate->ai_family,
                         candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         candidate->ai_protocol));
    // Reads errno before `continue` destroys `fd`, whose close could overwrite it. If the first
    // address gives EADDRINUSE and the second EADDRNOTAVAIL, the first is reported.
    const auto fail = [&] {
      if (firstError == 0) firstError = errno;
    };
    if (!fd) {
      fail();
      continue;
    }
    const int on = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd.get(), candidate->ai_addr, candidate->ai_addrlen) != 0 ||
        ::listen(fd.get(), kBacklog) != 0) {
      fail();
      continue;
    }
    const int port = BoundPort(fd.get());
    return std::make_unique<PosixListener>(std::move(fd), subject, port);
  }
  ThrowSocketError(firstError, subject, "listening");
}

}  // namespace civ::posix
