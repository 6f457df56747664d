// The receiver behind a USB-serial adapter: the port's output queue reads
// empty as soon as a frame is written, while the frame still takes its line
// time and its echo comes back byte by byte. The read-back after a set must
// wait for the frame to cross, or it gathers the echo of the frame's tail
// and shows a value cut short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

constexpr int kPort = 4532;
constexpr const char* kOneStation = " 1 \r\nSTATION,146.52,FMN\r\n";

// The frequency read that begins a read-back after `since`, and the frame
// written just before it: the set's last frame.
struct ReadBack {
  PortWrite lastSetFrame;
  PortWrite frequencyRead;
};

std::optional<ReadBack> FirstReadBackSince(const Harness& h, Micros since) {
  const Frames frames = h.FramesSince(since);
  for (std::size_t k = 1; k < frames.size(); ++k)
    if (frames[k].bytes == Hex("FE FE 08 02 03 FD")) return ReadBack{frames[k - 1], frames[k]};
  return std::nullopt;
}

class AdapterLine : public ::testing::Test {
 protected:
  void SetUp() override {
    h.ports().QueueEmptiesAtOnce(1);
    h.files().Put("R7000.DIR", kOneStation);
    h.ListenOn(kPort);
    StartAtCommandLoop(h);
    start = h.Now();
  }

  // The read-back begins once the set's last frame has crossed the line,
  // not when the port's queue read empty.
  void ExpectReadBackAfterTheLineTime() const {
    const auto readBack = FirstReadBackSince(h, start);
    ASSERT_TRUE(readBack) << "no read-back";
    const PortWrite& last = readBack->lastSetFrame;
    EXPECT_EQ(readBack->frequencyRead.at,
              last.at + static_cast<Micros>(last.bytes.size()) * kByteTime)
        << "after " << ToHex(last.bytes);
  }

  Harness h;
  Micros start = 0;
};

struct OperatorSet {
  const char* what;
  const char* keys;
  const char* statusLine;  // read back from the receiver
};

void PrintTo(const OperatorSet& set, std::ostream* out) {
  *out << set.what << ": " << set.keys;
}

class AdapterLineOperatorSet : public AdapterLine,
                               public testing::WithParamInterface<OperatorSet> {};

TEST_P(AdapterLineOperatorSet, ShowsTheValueReadBack) {
  // Typed at once: each key waits for the pauses before it.
  h.Type(GetParam().keys);
  h.AdvanceSeconds(3);
  ExpectReadBackAfterTheLineTime();
  EXPECT_EQ(h.RowText(25), GetParam().statusLine);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AdapterLineOperatorSet,
    testing::Values(
        OperatorSet{"F", "F146.52\r", " VFO FREQ -> 146.52 MHz           MODE -> FM"},
        OperatorSet{"M", "Mn", " VFO FREQ -> 145.525 MHz          MODE -> FMn"},
        // Read back as the directory is left, right after the mode frame.
        OperatorSet{"directory tune", "T1\rQ\r", " VFO FREQ -> 146.52 MHz           MODE -> FMn"},
        // Read back as the run ends, right after the last channel's write.
        OperatorSet{"program run", "L5\r145.5\rn0\r",
                    " VFO FREQ -> 145.5 MHz            MODE -> FMn            SELECTED MEMORY -> "
                    "5"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(AdapterLine, ClientsSetIsReadBackWhole) {
  const Micros t = start + 100'000;
  FakeClient& client =
      h.network().Connect(kPort, start).SendAt(t, "F 145012500\n").SendAt(t + 900'000, "f\n");
  h.AdvanceSeconds(2);
  ExpectReadBackAfterTheLineTime();
  EXPECT_EQ(h.RowText(25), " VFO FREQ -> 145.0125 MHz         MODE -> FM");
  // Read back less than a second before: the model's value, whole.
  EXPECT_EQ(client.ReceivedText(), "RPRT 0\n145012500\n");
}

}  // namespace
}  // namespace civ::test
