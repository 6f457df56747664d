// The connection server under a protocol of its own, not rigctld's: each
// line is answered "> line", and "bye" closes once its answer is written.
#include "platform/connection_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/idle_eviction.h"
#include "platform/wait.h"
#include "support/fake_network.h"
#include "support/test_machine.h"

namespace civ::test {
namespace {

using testing::ElementsAre;

constexpr int kPort = 4600;

// Keeps input until a line is whole and answers it in Advance. It is never busy and sets no timer,
// so only arriving bytes give it work.
class EchoLines : public Conversation {
 public:
  bool TakesInput() const override { return !closing_; }
  std::size_t InputRoom() const override { return closing_ ? 0 : 256; }
  bool Receive(std::string_view bytes) override {
    input_ += bytes;
    // Looking at the new bytes is enough, since Advance leaves no whole line behind while the
    // conversation is open.
    return bytes.find('\n') != std::string_view::npos;
  }
  void Advance(std::string& out) override {
    // "one\ntw" answers one and keeps tw, which the next bytes complete to two. After bye the loop
    // stops, so a line behind it stays unanswered.
    for (std::size_t end; !closing_ && (end = input_.find('\n')) != std::string::npos;) {
      const std::string line = input_.substr(0, end);
      input_.erase(0, end + 1);
      out += "> " + line + "\n";
      closing_ = line == "bye";
    }
  }
  bool Busy() const override { return false; }
  bool Due() const override { return false; }
  std::optional<Micros> NextWake(Micros) const override { return std::nullopt; }
  bool Closing() const override { return closing_; }
  std::optional<std::string> WhyClosed() const override { return std::nullopt; }

 private:
  std::string input_;
  bool closing_ = false;
};

struct Echo : ConversationProtocol {
  std::unique_ptr<Conversation> Open(std::uint64_t, const std::string&) override {
    return std::make_unique<EchoLines>();
  }
  std::optional<Micros> NextWake() const override { return std::nullopt; }
  void ServeTimer() override {}
};

// The order of the members matters: served needs m and tcp, and the server needs served, echo and
// the log, so it is built last and destroyed first. Its limit is one connection, and a client past
// it is sent "full".
struct EchoServer : testing::Test {
  TestMachine m;
  FakeNetwork tcp{m.clock};
  Platform served{m.display, m.keyboard, m.speaker, m.clock, m.files, m.ports, tcp};
  Echo echo;
  std::vector<std::string> log;
  ConnectionServer server{served, tcp.Listen({"127.0.0.1", kPort}), echo,
                          ConnectionLimits{1, "full\n", 1024},
                          [this](const std::string& line) { log.push_back(line); }};

  Micros Now() const { return m.clock.virtualNow(); }
  // Waits on served rather than on a platform of m's own, because served is the one that holds the
  // fake network.
  void Wait(Micros length) { WaitUntil(served, Now() + length, WakeOn::BytesOnly); }
};

TEST_F(EchoServer, AnswersEachLineAndClosesOnceTheLastAnswerIsWritten) {
  const Micros t = Now() + 1'000;
  FakeClient& client =
      tcp.Connect(kPort, t).SendAt(t, "one\ntw").SendAt(t + 5'000, "o\nbye\nlost\n");
  Wait(kMicrosPerSecond);
  // The answers to two and bye go out in one write, at the very moment their bytes arrive, and the
  // close follows at the same time.
  EXPECT_THAT(client.received(),
              ElementsAre(SocketWrite{t, "> one\n"}, SocketWrite{t + 5'000, "> two\n> bye\n"}));
  EXPECT_EQ(client.closedByProgramAt(), t + 5'000);
  EXPECT_THAT(log, ElementsAre("client " + client.peer() + " connected",
                               "client " + client.peer() + " disconnected"));
}

// The holder connects at t and speaks 10 s later. The early client comes 1 ms before 30 s of
// silence are over and is refused, although the holder connected nearly 40 s before. The late one
// comes at exactly 30 s and takes the place.
TEST_F(EchoServer, ANewcomerPastTheLimitIsRefusedUntilTheHolderIsSilentLongEnough) {
  const Micros t = Now() + 1'000;
  // Silence counts from the holder's last whole line, not from its connect.
  const Micros spoke = t + 10 * kMicrosPerSecond;
  FakeClient& holder = tcp.Connect(kPort, t).SendAt(spoke, "here\n");
  FakeClient& early = tcp.Connect(kPort, spoke + kIdleBeforeEviction - 1'000);
  FakeClient& late =
      tcp.Connect(kPort, spoke + kIdleBeforeEviction).SendAt(spoke + kIdleBeforeEviction, "hi\n");
  // Runs one second past the eviction, so that the late client's line is answered before the
  // checks.
  Wait(10 * kMicrosPerSecond + kIdleBeforeEviction + kMicrosPerSecond);
  EXPECT_EQ(early.ReceivedText(), "full\n");
  EXPECT_EQ(early.closedByProgramAt(), spoke + kIdleBeforeEviction - 1'000);
  EXPECT_EQ(holder.closedByProgramAt(), spoke + kIdleBeforeEviction);
  EXPECT_EQ(late.ReceivedText(), "> hi\n");
  EXPECT_FALSE(late.closedByProgramAt());
  EXPECT_THAT(log, testing::Contains("client " + holder.peer() +
                                     " closed for a new client: no command line for 30 s"));
}

}  // namespace
}  // namespace civ::test
