// When a port's output has crossed the line: the later of the driver's
// queue empty and the line time of every byte written since the last drain.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/serial_port.h"

namespace civ {
namespace {

// A port whose clock and driver count the test sets.
class StubPort : public SerialPort {
 public:
  StubPort() : SerialPort("COM1") {}
  std::size_t BytesWaiting() override { return 0; }
  bool DiscardInput() override { return true; }
  std::vector<std::uint8_t> ReadWaiting() override { return {}; }
  PollHandle pollHandle() const override { return gone ? PollHandle::Gone() : PollHandle::None(); }

  Micros now = 0;
  Micros queueEmptyAt = 0;
  bool gone = false;

 protected:
  void Send(std::span<const std::uint8_t>) override {}
  Micros QueueEmptyAt() override { return queueEmptyAt; }
  Micros Now() const override { return now; }
};

struct Write {
  Micros at;
  std::size_t bytes;
};

struct DrainCase {
  const char* what;
  std::vector<Write> writes;
  Micros queueEmptyAt;  // what the driver's count says
  Micros drainedAt;
};

constexpr Micros kByte = kLineByteTime;

TEST(SerialPortDrain, IsTheLaterOfTheQueueAndTheLineTimeOfEachWrite) {
  const DrainCase cases[] = {
      {"nothing written", {}, 0, 0},
      {"an adapter's queue reads empty at once", {{0, 11}}, 0, 11 * kByte},
      {"a write while the last still crosses goes after it",
       {{0, 11}, {5 * kByte, 6}},
       0,
       17 * kByte},
      {"a write on an idle line counts from itself",
       {{0, 6}, {100'000, 6}},
       0,
       100'000 + 6 * kByte},
      {"a UART's count that ends later holds", {{0, 11}}, 13 * kByte, 13 * kByte},
      {"a line time that ends later holds", {{0, 11}}, 2 * kByte, 11 * kByte},
  };
  for (const DrainCase& c : cases) {
    StubPort port;
    port.queueEmptyAt = c.queueEmptyAt;
    const std::uint8_t frame[16] = {};
    for (const Write& write : c.writes) {
      port.now = write.at;
      port.Write(std::span(frame, write.bytes));
    }
    EXPECT_EQ(port.OutputDrainedAt(), c.drainedAt) << c.what;
  }
}

TEST(SerialPortDrain, BytesBeforeTheLastDrainHoldUpNoLaterOne) {
  StubPort port;
  const std::uint8_t frame[11] = {};
  port.Write(frame);
  // Given up before the line time was over, as a stalled line makes a drain.
  port.DrainEnded();
  EXPECT_EQ(port.OutputDrainedAt(), 0);
  port.now = 2 * kByte;
  port.Write(std::span(frame, 6));
  EXPECT_EQ(port.OutputDrainedAt(), 8 * kByte) << "counted from this write alone";
}

TEST(SerialPortDrain, AGoneDeviceCarriesNothingMore) {
  StubPort port;
  const std::uint8_t frame[11] = {};
  port.Write(frame);
  port.gone = true;
  EXPECT_EQ(port.OutputDrainedAt(), 0);
}

}  // namespace
}  // namespace civ
