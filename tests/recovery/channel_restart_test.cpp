// A failure on the line in the middle of a job that programs or clears
// memory channels: the channel whose frame was given up starts again from
// its select, so no write or clear ever acts on what the failure left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/channel_frames.h"
#include "platform/key_codes.h"
#include "support/command_session.h"
#include "support/default_files.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::ElementsAreArray;
using Channel = sim::ReceiverModel::Channel;

const std::string kDeviceNotReady = "Device not ready. Fix and press ENTER";
const Key kEsc{keys::kEscape};
// Select, frequency, mode and write, a pause after each but the write.
constexpr Micros kEntryTime = 3 * kFrameSpacingTime;

// Slot 2 empty, so the block load sends no mode frame for it.
constexpr std::string_view kStations =
    " 3 \r\n2M CALLING,145.5,FM\r\n,,\r\nMARINE 16,156.8,FMN\r\n";

// A job as the operator starts it: `setup` asks its questions, `go` sends
// its first frame.
struct Job {
  const char* name;
  const char* setup;
  const char* go;
  double seconds;           // long enough for the job and any restart
  std::vector<int> faults;  // the job's frames to fail, counted from 0
};

// Every channel holds a station in AM at its own frequency, so a clear shows,
// and a write that stores what the receiver had instead of what the job sent
// differs from the channel the job means.
void FillChannels(sim::ReceiverModel& receiver) {
  for (int c = 1; c <= 99; ++c)
    receiver.SetChannel(c, {true, 430'000'000u + static_cast<std::uint64_t>(c) * 1000u, {0x02}});
}

// A session at the command loop, the job's questions answered and, with a
// fault, frame `fault` of the job to fail with a device I/O error.
std::unique_ptr<Harness> RunJob(const Job& job, std::optional<int> fault) {
  auto h = std::make_unique<Harness>();
  h->files().Put("R7000.DIR", std::string(kStations));
  FillChannels(h->receiver());
  StartAtCommandLoop(*h);
  h->Type(job.setup);
  h->AdvanceSeconds(1);
  if (fault && *fault == 0) h->ports().FailNextWrite(1);
  if (fault && *fault > 0) {
    Harness* session = h.get();
    h->ports().OnWrite([session, left = *fault](const PortWrite&) mutable {
      if (--left == 0) session->ports().FailNextWrite(1);
    });
  }
  h->Type(job.go);
  h->AdvanceSeconds(job.seconds);
  return h;
}

bool IsStatusRead(const Bytes& frame) {
  return frame.size() == 6 && (frame[4] == 0x03 || frame[4] == 0x04);
}

// The job's frames without times and without status requests.
std::vector<Bytes> JobFrames(const Harness& h, Micros since) {
  std::vector<Bytes> frames;
  for (const PortWrite& write : h.FramesSince(since))
    if (!IsStatusRead(write.bytes)) frames.push_back(write.bytes);
  return frames;
}

struct FaultCase {
  Job job;
  int fault;
};

class ChannelRestart : public testing::TestWithParam<FaultCase> {};

// What the job sends without a fault, with the faulted channel's frames up
// to the failed one sent once more in front of its restart; and every
// channel as the job without a fault leaves it.
TEST_P(ChannelRestart, TheFaultedChannelStartsAgainFromItsSelect) {
  const auto& [job, fault] = GetParam();
  const auto clean = RunJob(job, std::nullopt);
  const auto faulted = RunJob(job, fault);
  const Micros since = SecondsToMicros(1);
  const std::vector<Bytes> sent = JobFrames(*clean, since);
  ASSERT_LT(static_cast<std::size_t>(fault), sent.size());
  int select = fault;
  while (sent[static_cast<std::size_t>(select)][4] != 0x08) --select;
  std::vector<Bytes> expected(sent.begin(), sent.begin() + fault);
  expected.insert(expected.end(), sent.begin() + select, sent.end());
  EXPECT_THAT(JobFrames(*faulted, since), ElementsAreArray(expected));
  for (int c = 1; c <= 99; ++c) {
    const Channel& want = clean->receiver().channel(c);
    const Channel& got = faulted->receiver().channel(c);
    EXPECT_EQ(got.filled, want.filled) << "channel " << c;
    EXPECT_EQ(got.hertz, want.hertz) << "channel " << c;
    EXPECT_EQ(got.mode, want.mode) << "channel " << c;
  }
  EXPECT_TRUE(faulted->running());
}

std::vector<FaultCase> Cases() {
  const Job jobs[] = {
      {"ProgramRun", "L5\r145.5\r", "n", 5, {0, 1, 2, 3}},
      {"ClearOne", "cs", "9\r", 3, {0, 1}},
      // Channel 9's two frames, and the run's first and last.
      {"ClearRun", "ca", "y", 60, {0, 1, 16, 17, 196, 197}},
      {"DirectoryLoad", "tl\r1\r", "12\r", 5, {0, 1, 2, 3}},
      // Entries 1 to 3 into channels 5 to 7: 4, 3 (the empty slot has no
      // mode frame) and 4 frames.
      {"DirectoryBlock", "tb\r1\r3\r", "5\r", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  std::vector<FaultCase> cases;
  for (const Job& job : jobs)
    for (int fault : job.faults) cases.push_back({job, fault});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachFrame, ChannelRestart, testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           return std::string(info.param.job.name) + "Frame" +
                                  std::to_string(info.param.fault);
                         });

class ChannelRestartSession : public CommandSession {
 protected:
  void SetUp() override {
    h.files().Put("R7000.DIR", std::string(kStations));
    FillChannels(h.receiver());
    CommandSession::SetUp();
  }
};

// The device lost after the select of channel 6, put back, and ENTER: the
// channel is sent whole again after the recovery's status request, with
// the same pauses, and the block goes on.
TEST_F(ChannelRestartSession, ABlockLoadSendsTheLostChannelAgainAfterEnterWithItsPauses) {
  h.Type("tb\r1\r3\r");
  const Micros t = h.Now();
  h.ports().VanishAt(1, t + kEntryTime + kFrameSpacingTime / 2);
  h.Type("5\r");
  h.AdvanceSeconds(1);
  // The directory's text window is the whole screen.
  ASSERT_EQ(h.RowText(1), kDeviceNotReady);
  h.ports().Reappear(1);
  const Micros back = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(5);
  const Micros again = back + kAnsweredStatus;
  Frames expected = {Frame(t, "FE FE 08 02 08 05 FD"),
                     Frame(t + kFrameSpacingTime, "FE FE 08 02 05 00 00 50 45 01 FD"),
                     Frame(t + 2 * kFrameSpacingTime, "FE FE 08 02 06 05 FD"),
                     Frame(t + kEntryTime, "FE FE 08 02 09 FD"),
                     Frame(t + kEntryTime, "FE FE 08 02 08 06 FD")};
  Append(expected, StatusRequestAt(back));
  const Micros third = again + kEntryTime;
  Append(expected, {Frame(again, "FE FE 08 02 08 06 FD"),
                    Frame(again + kFrameSpacingTime, "FE FE 08 02 05 00 00 00 00 00 FD"),
                    Frame(third, "FE FE 08 02 09 FD"), Frame(third, "FE FE 08 02 08 07 FD"),
                    Frame(third + kFrameSpacingTime, "FE FE 08 02 05 00 00 80 56 01 FD"),
                    Frame(third + 2 * kFrameSpacingTime, "FE FE 08 02 06 05 02 FD"),
                    Frame(third + kEntryTime, "FE FE 08 02 09 FD"),
                    Frame(third + kEntryTime, "FE FE 08 02 08 01 FD")});
  EXPECT_THAT(h.FramesSince(t), ElementsAreArray(expected));
  EXPECT_FALSE(h.receiver().channel(6).filled) << "the empty slot, not the VFO's 430.006 MHz";
  EXPECT_EQ(h.receiver().channel(7).hertz, 156'800'000u);
}

// ESC at "Device not ready" gives the line up: the run stops at the channel
// it was on, cleared or untouched but never another, and asks no more than
// the reopens of its closing select and status request.
TEST_F(ChannelRestartSession, EscapeAtTheReopenEndsAClearRunWithoutTouchingAnotherChannel) {
  h.Type("ca");
  const Micros t = h.Now();
  // During channel 9's select: its clear would hit channel 8 again.
  h.ports().VanishAt(1, t + 8 * 2 * kFrameSpacingTime);
  h.Press("y");
  h.AdvanceSeconds(3);
  for (int escapes = 0; escapes < 3; ++escapes) {
    h.AdvanceSeconds(1);
    ASSERT_EQ(h.RowText(19), kDeviceNotReady) << escapes;
    h.Press(kEsc);
  }
  h.AdvanceSeconds(1);
  EXPECT_NE(h.RowText(19), kDeviceNotReady);
  for (int c = 1; c <= 8; ++c) EXPECT_FALSE(h.receiver().channel(c).filled) << c;
  for (int c = 9; c <= 99; ++c) EXPECT_TRUE(h.receiver().channel(c).filled) << c;
  h.ports().Reappear(1);
  h.Press("V");
  h.AdvanceSeconds(1);
  // Back at the command loop, the receiver on channel 8 still: the closing
  // select of channel 1 was given up too.
  EXPECT_EQ(StatusLine().substr(0, 24), " VFO FREQ -> 430.008 MHz");
}

// A line that takes no byte at all, with no question to ask: the channel is
// tried kChannelAttempts times, then the run ends.
TEST_F(ChannelRestartSession, ALineThatRefusesEveryWriteEndsTheRunAfterItsAttempts) {
  h.Type("ca");
  h.ports().FailNextWrites(1, 1'000'000);
  h.Press("y");
  h.AdvanceSeconds(10);
  for (int c = 1; c <= 99; ++c) EXPECT_TRUE(h.receiver().channel(c).filled) << c;
  h.ports().FailNextWrites(1, 0);
  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_EQ(StatusLine().substr(0, 24), " VFO FREQ -> 145.525 MHz");
}

}  // namespace
}  // namespace civ::test
