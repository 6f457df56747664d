/*
 * Checks the fake network's scripted clients, both through a small echo server driven by the
 * program's own wait and by direct calls on listeners and connections. Clients are scripted with
 * absolute virtual times, and the clock moves by jumps or by AdvanceTo, so the tests can expect
 * exact times for accepts, reads, writes and closes.
 */
#include "support/fake_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/wait.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

namespace civ::test {
namespace {

// A view and not a copy, so the text must outlive the span. The string joined together in Echo
// does, as a temporary lives to the end of the whole expression, the Write included.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A small echo server on the registry, as the program's own would be built:
// the listener's handler accepts, each connection's handler reads and
// answers, and a closed peer is closed and unregistered.
class FakeNetworkTest : public ::testing::Test {
 protected:
  // The watch is declared after the connection it refers to and is therefore destroyed before it.
  struct Client {
    std::unique_ptr<Connection> connection;
    Watch watch;
  };

  void Serve(int port = 4532) {
    listener = network.Listen({"127.0.0.1", port});
    listenerWatch = clock.watches().Add(*listener, [this] {
      // Takes clients until Accept returns null, so several that connect at the same moment are
      // served by one call of the handler.
      while (auto connection = listener->Accept()) {
        auto client = std::make_unique<Client>();
        // The handler below keeps this reference. It stays good when the vector grows, because
        // only the unique_ptr moves and the Client stays where it is on the heap.
        Client& added = *client;
        added.connection = std::move(connection);
        added.watch = clock.watches().Add(*added.connection, [this, &added] { Echo(added); });
        clients.push_back(std::move(client));
      }
    });
  }

  void Echo(Client& client) {
    const Received received = client.connection->Read(64);
    readsAt.push_back(clock.virtualNow());
    // A read that brings only the close has no bytes and gets no "<>" in answer.
    if (!received.bytes.empty()) client.connection->Write(Bytes("<" + Text(received.bytes) + ">"));
    // Comes after the answer because one read can bring the last bytes together with the close.
    if (received.peerClosed) {
      client.connection->Close();
      client.watch.Reset();
    }
  }

  // The clock stands first because the doubles below are built on it; members are destroyed in
  // reverse order, so it also outlives them, the listener and the clients.
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  InMemoryFiles files{&clock};
  FakeSerialPorts ports{clock};
  FakeNetwork network{clock};
  Display display;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};

  std::unique_ptr<Listener> listener;
  Watch listenerWatch;
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<Micros> readsAt;
};

TEST_F(FakeNetworkTest, ScriptedClientsAreAcceptedReadAndAnsweredAtTheirTimes) {
  Serve();
  FakeClient& first = network.Connect(4532, 1000).SendAt(2000, "f").SendAt(2000, "q").CloseAt(6000);
  FakeClient& second = network.Connect(4532, 1500).SendAt(3000, "F");
  // The wait serves the handlers on its way to 10,000: accepts at 1000 and 1500, then reads at
  // 2000, 3000 and 6000.
  WaitUntil(platform, 10'000);

  EXPECT_EQ(first.acceptedAt(), 1000);
  EXPECT_EQ(second.acceptedAt(), 1500);
  // Both sends at 2000 are waiting when the handler runs, so one read takes "fq" and one answer
  // goes back.
  EXPECT_EQ(first.received(), (std::vector<SocketWrite>{{2000, "<fq>"}}));
  EXPECT_EQ(second.received(), (std::vector<SocketWrite>{{3000, "<F>"}}));
  EXPECT_EQ(first.closedByProgramAt(), 6000) << "the close is read at its time";
  EXPECT_EQ(second.closedByProgramAt(), std::nullopt);
  // Accepting reads nothing, so there are three entries: the first client's bytes, the second's,
  // and the first's close.
  EXPECT_EQ(readsAt, (std::vector<Micros>{2000, 3000, 6000}));
  EXPECT_EQ(clock.virtualNow(), 10'000);
}

TEST_F(FakeNetworkTest, AReadTakesNoMoreThanItsLimitAndTheRestStaysWaiting) {
  // Port 0 asks for a free port, so the test takes the real number from localPort().
  auto server = network.Listen({"127.0.0.1", 0});
  EXPECT_EQ(server->localPort(), FakeNetwork::kFirstFreePort);
  network.Connect(server->localPort(), 0).SendAt(0, "abcdef").CloseAt(0);
  auto connection = server->Accept();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(server->Accept(), nullptr);
  EXPECT_EQ(connection->peer(), "127.0.0.1:50000");

  // Of six bytes waiting, a limit of 4 takes "abcd". The close is held back until "ef" has been
  // taken too, and then comes with that same read.
  Received part = connection->Read(4);
  EXPECT_EQ(Text(part.bytes), "abcd");
  EXPECT_FALSE(part.peerClosed) << "bytes come before the close";
  EXPECT_TRUE(connection->InputWaiting());
  part = connection->Read(4);
  EXPECT_EQ(Text(part.bytes), "ef");
  EXPECT_TRUE(part.peerClosed);
  // A write after the peer has closed is no error: it returns 0, the number of bytes taken.
  EXPECT_EQ(connection->Write(Bytes("late")), 0u);
  EXPECT_TRUE(connection->peerClosed());
}

TEST_F(FakeNetworkTest, AResetLosesWhatWasUnreadAndEndsTheConnectionAtItsTime) {
  auto server = network.Listen({"127.0.0.1", 0});
  FakeClient& client =
      network.Connect(server->localPort(), 0).SendAt(0, "read").SendAt(500, "lost").ResetAt(1000);
  client.SendAt(1500, "never");
  auto connection = server->Accept();
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(Text(connection->Read(64).bytes), "read");
  EXPECT_EQ(connection->NextArrival(), 500);
  // "lost" has been waiting since 500 and is left unread on purpose, so that the reset at 1000 has
  // something to drop. The client still takes a write one microsecond before it.
  clock.AdvanceTo(999);
  EXPECT_EQ(connection->Write(Bytes("ok")), 2u);
  clock.AdvanceTo(1000);
  EXPECT_TRUE(connection->InputWaiting());
  const Received after = connection->Read(64);
  EXPECT_EQ(Text(after.bytes), "");
  EXPECT_TRUE(after.peerClosed);
  EXPECT_EQ(connection->Write(Bytes("late")), 0u);
  EXPECT_EQ(client.ReceivedText(), "ok");
}

TEST_F(FakeNetworkTest, AClientThatStopsReadingFillsTheBufferUntilItReadsAgain) {
  network.SetSocketBuffer(10);
  auto server = network.Listen({"127.0.0.1", 4532});
  FakeClient& client = network.Connect(4532, 0).StopReadingAt(1000).ResumeReadingAt(3000);
  auto connection = server->Accept();
  ASSERT_NE(connection, nullptr);

  struct Step {
    Micros at;
    std::string_view text;
    std::size_t taken;
  };
  // The buffer of 10 matters only while the client is not reading. The 7 bytes at 1000 leave room
  // for 3 of the 6 at 2000 and for none at 2500. From 3000 the client reads again, so all 7 bytes
  // are taken although the buffer was full.
  const Step steps[] = {
      {500, "0123456789abc", 13},  // still reading: all of it
      {1000, "0123456", 7},
      {2000, "789abc", 3},  // the buffer holds 10
      {2500, "x", 0},
      {3000, "resumed", 7},
  };
  for (const Step& step : steps) {
    clock.AdvanceTo(step.at);
    EXPECT_EQ(connection->Write(Bytes(step.text)), step.taken) << "at " << step.at;
  }
  // The write refused whole at 2500 leaves no entry, and the one cut short at 2000 shows only the
  // three bytes taken.
  EXPECT_EQ(client.received(),
            (std::vector<SocketWrite>{
                {500, "0123456789abc"}, {1000, "0123456"}, {2000, "789"}, {3000, "resumed"}}));
}

TEST_F(FakeNetworkTest, ListeningFailuresAndLateListenersAreRefused) {
  auto first = network.Listen({"127.0.0.1", 4532});
  // A try block and not EXPECT_THROW, so that the error's code, subject and detail can be checked.
  // The address is in use because `first` still holds its listener.
  try {
    network.Listen({"127.0.0.1", 4532});
    FAIL() << "no throw";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.subject(), "127.0.0.1:4532");
    EXPECT_EQ(error.detail(), "listening: address in use");
  }
  // The next Listen names an address no listener here holds, so the exception comes from the
  // injection and not from a clash.
  network.FailNextListen(ErrorCode::PermissionDenied, "listening: permission denied");
  EXPECT_THROW(network.Listen({"::1", 80}), DeviceError);

  // Connected while nothing listened on 4533: refused once someone does.
  FakeClient& early = network.Connect(4533, 100);
  clock.AdvanceTo(200);
  auto late = network.Listen({"127.0.0.1", 4533});
  EXPECT_FALSE(late->InputWaiting());
  EXPECT_EQ(late->Accept(), nullptr);
  EXPECT_TRUE(early.refused());
  EXPECT_EQ(early.acceptedAt(), std::nullopt);
}

TEST_F(FakeNetworkTest, AnAcceptedButUnreadConnectionWakesTheWaitAtEachArrival) {
  auto server = network.Listen({"127.0.0.1", 4532});
  network.Connect(4532, 700).SendAt(1200, "x");
  const long blocksBefore = clock.blockCount();
  std::vector<Micros> woken;
  // This handler would note a time if Block called it. The list stays empty to the end, which
  // shows that Block moves time and leaves serving to the wait.
  const Watch watch = clock.watches().Add(*server, [&] { woken.push_back(clock.virtualNow()); });
  // The connect at 700 comes before the deadline of 5000 and ends the block. With false, queued
  // keys would not wake it.
  clock.Block(5000, false);
  EXPECT_EQ(clock.virtualNow(), 700);
  auto connection = server->Accept();
  ASSERT_NE(connection, nullptr);
  // Registered so that the byte at 1200 counts as a wake time; with the listener alone, the second
  // Block would have no arrival before its deadline.
  const Watch reading = clock.watches().Add(*connection, [] {});
  clock.Block(5000, false);
  EXPECT_EQ(clock.virtualNow(), 1200);
  EXPECT_EQ(clock.blockCount() - blocksBefore, 2);
  EXPECT_TRUE(woken.empty()) << "Block only wakes; the wait serves";
}

}  // namespace
}  // namespace civ::test
