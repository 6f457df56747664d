// The receiver's dial, turned at a virtual time, reaches a controller that
// waits on the fake line as a real one would: woken at its first byte, the
// frame in at the line rate.
#include <gtest/gtest.h>

#include "platform/wait.h"
#include "sim/receiver_model.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/line_timing.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/test_machine.h"
#include "support/virtual_clock.h"

namespace civ::test {
namespace {

TEST(FakeSerialPanel, ATurnOfTheDialArrivesOnTheLine) {
  TestMachine machine;
  VirtualClock& clock = machine.clock;
  sim::ReceiverModel& receiver = machine.receiver;
  FakeSerialPorts& ports = machine.ports;
  Platform& platform = machine.platform;
  ports.AttachReceiver(1, receiver);
  auto port = ports.Open(1);

  constexpr Micros kTurn = 2'000'000;
  receiver.TurnDial(145'500'000, kTurn);
  Micros woken = -1;
  Bytes frame;
  port->ArmNotification([&] {
    woken = clock.virtualNow();
    Pause(platform, 0.1);
    frame = port->ReadWaiting();
    port->DisarmNotification();
  });
  WaitUntil(platform, 5'000'000, WakeOn::BytesOnly);

  EXPECT_EQ(woken, kTurn + kByteTime);
  EXPECT_EQ(ToHex(frame), "FE FE 00 08 00 00 00 50 45 01 FD");
  EXPECT_TRUE(ports.writes().empty()) << "nothing asked for it";
}

}  // namespace
}  // namespace civ::test
