/*
 * Runs PosixNetwork against real sockets, nearly all on the loopback address. Most tests listen on
 * port 0, so the kernel picks a free port, and then connect a plain client socket to it. One test
 * follows a connection through the clock's watch registry, from accept through partial reads and
 * an answer to the close; the others call the listener or connection directly to check full
 * buffers, a burst of clients and the errors that Listen throws.
 */
#include "platform/posix/posix_network.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/device_error.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/posix/unique_fd.h"

namespace civ::posix {
namespace {

// Far enough that reaching it means the wake-up was missed.
constexpr Micros kLongWait = 10 * kMicrosPerSecond;

// A view, not a copy: the text must outlive the call that uses the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The kernel completes a loopback connect once the listener has queued it, so this can block and
// still return before the same thread calls Accept.
UniqueFd ConnectTo(int port) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// The real clock over a loopback listener: Block wakes for a registered
// socket, and serving the registry runs its handler, as WaitUntil does.
class PosixNetworkTest : public ::testing::Test {
 protected:
  // Sleeps until a watched source is ready, then serves the registry.
  void WaitAndServe() {
    // A missed wake-up thus fails after ten seconds instead of hanging the test run.
    const Micros deadline = clock.Now() + kLongWait;
    clock.Block(deadline, false);
    EXPECT_LT(clock.Now(), deadline) << "the socket did not wake the wait";
    clock.watches().Serve(false);
  }

  // Declared before the clock, which is built from it and so must be destroyed first.
  PosixSerialPorts ports;
  PosixClock clock{ports};
  PosixNetwork network;
};

TEST_F(PosixNetworkTest, HandlersAcceptReadAndSeeTheClose) {
  auto listener = network.Listen({"127.0.0.1", 0});
  ASSERT_GT(listener->localPort(), 0);
  // The handlers below capture these variables by reference. They are declared before the
  // listening watch, and the connection before its own watch, so on leaving the test each watch
  // goes before what it uses.
  std::unique_ptr<Connection> connection;
  Watch connectionWatch;
  std::string read;
  bool closedSeen = false;
  const Watch listening = clock.watches().Add(*listener, [&] {
    connection = listener->Accept();
    ASSERT_NE(connection, nullptr);
    // Registered from inside another handler, while the registry is being served.
    connectionWatch = clock.watches().Add(*connection, [&] {
      // The limit of 4 is shorter than the 5 bytes sent, to force a second round.
      const Received received = connection->Read(4);
      read += std::string(received.bytes.begin(), received.bytes.end());
      if (received.peerClosed) {
        closedSeen = true;
        // A socket whose peer has closed stays readable, so a watch left in place would wake every
        // later wait. The handler removes its own watch while it is running.
        connectionWatch.Reset();
      }
    });
  });

  UniqueFd client = ConnectTo(listener->localPort());
  WaitAndServe();
  // A failed ASSERT inside the handler leaves only the handler, so the pointer is checked again
  // before use.
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(connection->peer().rfind("127.0.0.1:", 0), 0u) << connection->peer();

  // The delay gives the main thread time to fall asleep in Block, so that the bytes wake a wait
  // already under way.
  std::thread farEnd([&client] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(::send(client.get(), "hello", 5, 0), 5);
  });
  WaitAndServe();
  farEnd.join();
  EXPECT_EQ(read, "hell") << "one read takes no more than its limit";
  // No wait is needed: the unread "o" keeps the socket ready, so serving runs the handler at once.
  clock.watches().Serve(false);
  EXPECT_EQ(read, "hello");

  EXPECT_EQ(connection->Write(Bytes("RPRT 0\n")), 7u);
  // Zeroed and longer than the 7 bytes expected, so the answer ends in a null for the string
  // comparison.
  char answer[16] = {};
  EXPECT_EQ(::recv(client.get(), answer, sizeof answer, 0), 7);
  EXPECT_STREQ(answer, "RPRT 0\n");

  client.Reset();
  WaitAndServe();
  EXPECT_TRUE(closedSeen);
  EXPECT_TRUE(connection->peerClosed());
}

TEST_F(PosixNetworkTest, AFullSocketTakesPartOfAWriteThenNothing) {
  auto listener = network.Listen({"127.0.0.1", 0});
  UniqueFd client = ConnectTo(listener->localPort());
  std::unique_ptr<Connection> connection;
  // Accept does not wait, so the test polls for the connection, for about 100 ms at least.
  for (int tries = 0; !connection && tries < 100; ++tries) {
    connection = listener->Accept();
    if (!connection) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(connection, nullptr);
  // The client reads nothing: the kernel's buffers fill and the write is
  // cut short instead of blocking.
  const std::string block(1 << 16, 'x');
  std::size_t total = 0;
  std::size_t taken = 0;
  // Blocks of 64 KiB are written until one is cut short. The 64 MiB cap, 1024 whole blocks, ends
  // the loop should the socket never fill.
  do {
    taken = connection->Write(Bytes(block));
    total += taken;
  } while (taken == block.size() && total < (std::size_t{64} << 20));
  EXPECT_LT(total, std::size_t{64} << 20);
  // A full socket reports zero bytes taken, which must stay distinct from a closed peer.
  EXPECT_EQ(connection->Write(Bytes("more")), 0u);
  EXPECT_FALSE(connection->peerClosed());
}

// A burst of clients past a short queue would have its SYNs dropped, each
// connect waiting a second for the retry.
TEST_F(PosixNetworkTest, ABurstOfConnectsIsQueuedBeforeAnyAccept) {
  constexpr int kBurst = 64;
  auto listener = network.Listen({"127.0.0.1", 0});
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(listener->localPort()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<UniqueFd> clients;
  std::vector<pollfd> pending;
  for (int i = 0; i < kBurst; ++i) {
    // Non-blocking, so one thread can have all 64 connects under way together.
    clients.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int done =
        ::connect(clients.back().get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    ASSERT_TRUE(done == 0 || errno == EINPROGRESS);
    pending.push_back({clients.back().get(), POLLOUT, 0});
  }
  // Well under the second a dropped SYN waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  int connected = 0;
  while (connected < kBurst && std::chrono::steady_clock::now() < deadline) {
    if (::poll(pending.data(), pending.size(), 50) <= 0) continue;
    for (pollfd& waiting : pending) {
      if (waiting.fd < 0 || waiting.revents == 0) continue;
      // A socket also becomes ready when its connect fails; SO_ERROR tells the two apart.
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(waiting.fd, SOL_SOCKET, SO_ERROR, &error, &length);
      EXPECT_EQ(error, 0);
      // poll skips negative descriptors. Without this a connected socket, which stays writable,
      // would be counted again on the next round.
      waiting.fd = -1;
      ++connected;
    }
  }
  EXPECT_EQ(connected, kBurst);
  int accepted = 0;
  while (listener->Accept()) ++accepted;
  EXPECT_EQ(accepted, kBurst);
}

TEST_F(PosixNetworkTest, AcceptWithNothingWaitingReturnsNothing) {
  auto listener = network.Listen({"127.0.0.1", 0});
  EXPECT_FALSE(listener->InputWaiting());
  EXPECT_EQ(listener->Accept(), nullptr);
}

TEST_F(PosixNetworkTest, ListeningFailuresSayWhy) {
  // Kept open to the end of the test, so that its port stays busy for the first case.
  auto taken = network.Listen({"127.0.0.1", 0});
  const int busyPort = taken->localPort();
  struct Case {
    const char* host;
    int port;
    ErrorCode code;
    std::string_view detailStart;
  };
  const Case cases[] = {
      {"127.0.0.1", busyPort, ErrorCode::DeviceUnavailable, "listening: address in use"},
      {"no-such-host.invalid", 4532, ErrorCode::DeviceFault, "bad host"},
      {"192.0.2.1", 0, ErrorCode::DeviceFault, "listening: no such address on this machine"},
      {"127.0.0.1", 70000, ErrorCode::BadFileNameOrNumber, "no such port"},
  };
  for (const Case& c : cases) {
    const ListenAddress address{c.host, c.port};
    SCOPED_TRACE(address.Text());
    try {
      network.Listen(address);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "no throw";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.subject(), address.Text());
      EXPECT_EQ(error.detail().rfind(c.detailStart, 0), 0u) << error.detail();
    }
  }
}

TEST_F(PosixNetworkTest, APrivilegedPortIsRefusedToAnOrdinaryUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may take any port";
  try {
    network.Listen({"127.0.0.1", 1});
    FAIL() << "no throw";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::PermissionDenied);
    EXPECT_EQ(error.detail(), "listening: permission denied");
  }
}

// An IPv6 address has colons of its own, and the brackets show where the port begins. The extra
// parentheses keep the macro from splitting its argument at the comma inside the braces.
TEST(ListenAddressTest, TextBracketsAnIpv6Host) {
  EXPECT_EQ((ListenAddress{"127.0.0.1", 4532}.Text()), "127.0.0.1:4532");
  EXPECT_EQ((ListenAddress{"::1", 4532}.Text()), "[::1]:4532");
  EXPECT_EQ((ListenAddress{"localhost", 0}.Text()), "localhost:0");
}

}  // namespace
}  // namespace civ::posix
