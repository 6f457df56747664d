/*
 * Drives the fake COM ports as a controller would and checks the write log, the arrival time of
 * each byte, notifications, opening, failures and scripted input. Everything runs on one virtual
 * clock: a write is stamped with its time, and the echo and answer become readable as the test
 * advances the clock or pauses on the platform. COM1 starts with the receiver model behind it, and
 * a test that wants another peer attaches it before opening the port. A port handle owns the port,
 * so resetting it is what closes the port and lets it be opened again.
 */
#include "support/fake_serial_ports.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/wait.h"
#include "sim/receiver_model.h"
#include "support/fake_network.h"
#include "support/in_memory_files.h"
#include "support/line_timing.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/test_machine.h"
#include "support/virtual_clock.h"

namespace civ::test {
namespace {

// The doubles wired as the harness wires them, without a controller thread:
// the test itself plays the controller.
class FakeSerialPortsTest : public ::testing::Test, protected TestMachine {
 protected:
  // COM1 has the receiver behind it in every test here; AttachNothing(1) later in a test takes its
  // place.
  FakeSerialPortsTest() { ports.AttachReceiver(1, receiver); }
};

TEST_F(FakeSerialPortsTest, WritesAreLoggedWithTimeAndPort) {
  ports.AttachNothing(2);
  auto com1 = ports.Open(1);
  auto com2 = ports.Open(2);
  com1->Write(Hex("FE FE 08 02 03 FD"));
  // Writing takes no virtual time, so the clock must be moved by hand to give the two log entries
  // different stamps.
  clock.AdvanceTo(1000);
  com2->Write(Hex("41 42"));
  EXPECT_EQ(ports.writes(),
            (std::vector<PortWrite>{Frame(0, "FE FE 08 02 03 FD", 1), Frame(1000, "41 42", 2)}));
  // The write at 0 falls before the given time 1 and is left out; the one at 1000 stays.
  EXPECT_EQ(ports.WritesSince(1), (std::vector<PortWrite>{Frame(1000, "41 42", 2)}));
}

TEST_F(FakeSerialPortsTest, EchoArrivesByteByByteAtTheLineRate) {
  auto port = ports.Open(1);
  port->Write(Hex("FE FE 08 02 08 12 FD"));
  // A byte counts as received when its whole time on the line has passed: none is waiting one
  // microsecond before kByteTime, one is waiting exactly at it.
  clock.AdvanceTo(kByteTime - 1);
  EXPECT_EQ(port->BytesWaiting(), 0u);
  clock.AdvanceTo(kByteTime);
  EXPECT_EQ(port->BytesWaiting(), 1u);
  clock.AdvanceTo(7 * kByteTime);
  EXPECT_EQ(ToHex(port->ReadWaiting()), "FE FE 08 02 08 12 FD");
  // The channel travels as two decimal digits in one byte, so 0x12 selects channel 12, not 18.
  EXPECT_EQ(receiver.selectedChannel(), 12);
}

// The notification as a status request uses it: armed before the request,
// its handler runs at the first echoed byte and gathers for 0.2 s.
TEST_F(FakeSerialPortsTest, NotificationRunsAtTheFirstByteInsideTheWait) {
  auto port = ports.Open(1);
  Micros handlerStart = -1;
  Bytes gathered;
  port->ArmNotification([&] {
    handlerStart = clock.virtualNow();
    Pause(platform, 0.2);  // more bytes meanwhile do not re-enter the handler
    gathered = port->ReadWaiting();
    port->DisarmNotification();
  });
  port->Write(Hex("FE FE 08 02 03 FD"));
  // The outer pause asks for 0.1 s, but the handler runs inside it and itself pauses for 0.2 s. By
  // the time the handler returns, the outer end has passed, so the clock stops at kByteTime +
  // 200'000 without a further wait.
  Pause(platform, 0.1);

  EXPECT_EQ(handlerStart, kByteTime);
  EXPECT_EQ(clock.virtualNow(), kByteTime + 200'000);
  // Six bytes of echo are followed by eleven of answer, all in within the 0.2 s. The frequency
  // comes lowest digit pair first: 00 50 52 45 01 is 145'525'000 Hz.
  EXPECT_EQ(ToHex(gathered), "FE FE 08 02 03 FD FE FE 02 08 03 00 50 52 45 01 FD");
  EXPECT_FALSE(port->notificationArmed());
}

TEST_F(FakeSerialPortsTest, ReopeningFlushesWhatHadArrivedButNotWhatIsInFlight) {
  auto port = ports.Open(1);
  port->Write(Hex("FE FE 08 02 03 FD"));
  clock.AdvanceTo(2 * kByteTime);  // FE FE of the echo are in
  // The old handle must go first, because a second open of a port still held fails.
  port.reset();
  port = ports.Open(1);
  clock.AdvanceTo(1'000'000);
  // The two FE bytes that had arrived are gone. The other four of the echo and the whole answer
  // were still on their way and reach the new handle.
  EXPECT_EQ(ToHex(port->ReadWaiting()), "08 02 03 FD FE FE 02 08 03 00 50 52 45 01 FD");
}

TEST_F(FakeSerialPortsTest, OpenFailures) {
  struct Case {
    const char* what;
    std::function<void(FakeSerialPorts&)> arrange;
    int com;
    ErrorCode expected;
  };
  const Case cases[] = {
      {"no such device", [](FakeSerialPorts&) {}, 2, ErrorCode::DeviceFault},
      {"no such port", [](FakeSerialPorts&) {}, 3, ErrorCode::DeviceUnavailable},
      {"held by another program",
       [](FakeSerialPorts& p) { p.FailOpen(1, ErrorCode::DeviceUnavailable); }, 1,
       ErrorCode::DeviceUnavailable},
      {"vanished", [](FakeSerialPorts& p) { p.VanishAt(1, 0); }, 1, ErrorCode::DeviceFault},
      {"detached", [](FakeSerialPorts& p) { p.Detach(1); }, 1, ErrorCode::DeviceFault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own set of ports, so a failure arranged for one case cannot reach the
    // next.
    FakeSerialPorts fresh(clock);
    fresh.AttachReceiver(1, receiver);
    c.arrange(fresh);
    try {
      fresh.Open(c.com);
      ADD_FAILURE() << "opened";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), c.expected);
      EXPECT_EQ(error.subject(), "COM" + std::to_string(c.com));
    }
    // A failed open is logged too, together with the error it ended in.
    ASSERT_EQ(fresh.opens().size(), 1u);
    EXPECT_EQ(fresh.opens().back().failure, c.expected);
  }
}

TEST_F(FakeSerialPortsTest, AnInjectedOpenFailureCanClearAfterSomeTries) {
  // The count of 2 covers the first two opens; the third goes through, and all three are in the
  // log.
  ports.FailOpen(1, ErrorCode::DeviceUnavailable, 2);
  EXPECT_THROW(ports.Open(1), DeviceError);
  EXPECT_THROW(ports.Open(1), DeviceError);
  EXPECT_NO_THROW(ports.Open(1));
  EXPECT_EQ(ports.opens().size(), 3u);
}

TEST_F(FakeSerialPortsTest, APortIsExclusiveWhileOpen) {
  auto first = ports.Open(1);
  EXPECT_TRUE(ports.IsOpen(1));
  try {
    ports.Open(1);
    ADD_FAILURE() << "a second open of COM1 succeeded";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
  }
  first.reset();
  EXPECT_FALSE(ports.IsOpen(1));
  EXPECT_NO_THROW(ports.Open(1));
}

TEST_F(FakeSerialPortsTest, AVanishedDeviceFailsEveryUseFromItsMoment) {
  auto port = ports.Open(1);
  ports.VanishAt(1, 50'000);
  // One microsecond before the moment the port still takes a write; at 50'000 itself each use
  // fails. An open port reports DeviceIoError, whereas opening a vanished one gives DeviceFault.
  clock.AdvanceTo(49'999);
  EXPECT_NO_THROW(port->Write(Hex("FE FE 08 02 03 FD")));
  clock.AdvanceTo(50'000);
  const std::vector<std::pair<const char*, std::function<void()>>> uses{
      {"write", [&] { port->Write(Hex("FD")); }},
      {"count", [&] { port->BytesWaiting(); }},
      {"read", [&] { port->ReadWaiting(); }},
  };
  for (const auto& [what, use] : uses) {
    SCOPED_TRACE(what);
    try {
      use();
      ADD_FAILURE() << "no error";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), ErrorCode::DeviceIoError);
      EXPECT_EQ(error.subject(), "COM1");
    }
  }
  // The write that failed is not logged, so just the one from before the moment counts.
  EXPECT_EQ(ports.writes().size(), 1u);
  port.reset();
  ports.Reappear(1);
  EXPECT_NO_THROW(ports.Open(1));
}

// A device that goes away during a wait ends the wait, as a hang-up ends
// poll(2), and the serving of the notification reports it.
TEST_F(FakeSerialPortsTest, AVanishingDeviceWakesAnArmedWait) {
  // With nothing attached no byte can end the wait, which leaves the vanishing as its one cause.
  ports.AttachNothing(1);
  auto port = ports.Open(1);
  port->ArmNotification([] {});
  ports.VanishAt(1, 50'000);
  try {
    Pause(platform, 1.0);
    ADD_FAILURE() << "the pause ended normally";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DeviceIoError);
  }
  // The pause stops at the moment the device goes, not at its own end of 1'000'000.
  EXPECT_EQ(clock.virtualNow(), 50'000);
}

TEST_F(FakeSerialPortsTest, NothingAttachedAnswersNothing) {
  ports.AttachNothing(1);
  auto port = ports.Open(1);
  bool handled = false;
  port->ArmNotification([&] { handled = true; });
  port->Write(Hex("FE FE 08 02 03 FD"));
  Pause(platform, 0.1);
  // The handler is armed but stays idle: without a peer there is not even an echo, and the pause
  // lasts its full 0.1 s. The write is logged all the same, while the receiver that was attached
  // before sees no frame.
  EXPECT_FALSE(handled);
  EXPECT_EQ(clock.virtualNow(), 100'000);
  EXPECT_EQ(ports.writes().size(), 1u);
  EXPECT_TRUE(receiver.frameLog().empty());
}

TEST_F(FakeSerialPortsTest, AScriptArrivesAtItsTimesWhateverIsSent) {
  ports.AttachScript(2, {{1'000, BytesOf("AT")}, {5'000, BytesOf("OK\r")}});
  ports.AddArrival(2, 5'000, BytesOf("\n"));  // after the earlier one of its time
  auto port = ports.Open(2);
  std::vector<std::pair<Micros, std::string>> seen;
  // The handler leaves the notification armed, so it runs once for each batch. The two arrivals at
  // 5'000 are read in a single run, in the order they were added.
  port->ArmNotification([&] {
    const auto bytes = port->ReadWaiting();
    seen.emplace_back(clock.virtualNow(), std::string(bytes.begin(), bytes.end()));
  });
  Pause(platform, 0.01);
  EXPECT_EQ(seen, (std::vector<std::pair<Micros, std::string>>{{1'000, "AT"}, {5'000, "OK\r\n"}}));
}

TEST_F(FakeSerialPortsTest, ReopeningDropsScriptedBytesThatHadArrived) {
  ports.AttachScript(2, {{1'000, BytesOf("old")}, {3'000, BytesOf("new")}});
  clock.AdvanceTo(2'000);
  // Opening at 2'000 discards what came at 1'000 even though no handle was open then; the bytes
  // due at 3'000 are still to come and are kept.
  auto port = ports.Open(2);
  clock.AdvanceTo(3'000);
  const auto bytes = port->ReadWaiting();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

}  // namespace
}  // namespace civ::test
