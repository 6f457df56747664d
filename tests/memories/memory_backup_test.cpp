/*
 * Runs ReadMemories from start to finish on simulated hardware and checks what it leaves behind:
 * the directory file, the lines it reports, the frames on the port with their exact times, and the
 * receiver's state. A run first checks that the file can be written, then reads the current
 * frequency and mode, then selects and reads each channel, and last puts the receiver back. The
 * receiver, port, files and clock belong to the fixture and carry over between runs within one
 * test, so a second run sees the first one's writes and file.
 */
#include "memories/memory_backup.h"

#include <gtest/gtest.h>

#include "link/receiver_profile.h"

#include "link/civ_frame.h"
#include "model/directory_file.h"
#include "platform/display.h"
#include "sim/receiver_model.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/line_timing.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/test_machine.h"
#include "support/virtual_clock.h"

namespace civ {
namespace {

using test::Frame;
using test::kAnsweredRead;
using test::kByteTime;
using test::kFrameSpacingTime;
using test::ToHex;
using Channel = sim::ReceiverModel::Channel;

constexpr const char* kBackup = "backup.dir";

// The backup run on the test thread against a model receiver on COM1: the
// virtual clock jumps from one wait to the next, so every time is exact.
class MemoryBackupTest : public ::testing::Test, protected test::TestMachine {
 protected:
  void SetUp() override {
    files.Put("R7000.PIF", " 1 , 2 , 1 , 1 , 3 \r\n");
    ports.AttachReceiver(1, receiver);
    // The current frequency and mode are in none of the channels set below. Selecting channels
    // changes what the receiver is tuned to, so finding these values again at the end proves they
    // were put back.
    receiver.SetHertz(430'012'500);
    receiver.SetMode({0x05, 0x02});
    receiver.SetChannel(3, {true, 145'500'000, {0x05}});
    receiver.SetChannel(5, {true, 1'240'012'500, {0x05, 0x00}});
    receiver.SetChannel(42, {true, 118'100'000, {0x02}});
    receiver.SetSelectedChannel(5);
  }

  // The request is taken by value because the port is filled in here; the tests leave that field
  // empty. The result is the run's exit status: 0 when every channel asked for was answered,
  // otherwise 1. A refusal of the target file comes out as a DeviceError instead.
  int Run(MemoryBackupRequest request) {
    request.port = ports.ChooseDevice(1);
    return ReadMemories(platform, request,
                        {[this](const std::string& line) {
                           said.push_back(line);
                           order.push_back("said");
                         },
                         [this](const std::string& line) {
                           progress.push_back(line);
                           order.push_back("progress");
                         },
                         [this] {
                           // The end of the progress line has no text of its own, so a marker is
                           // stored. It makes the progress list one entry longer than the number
                           // of channels.
                           progress.push_back("(ended)");
                           order.push_back("ended");
                         }});
  }

  std::vector<std::string> said, progress;
  // The separate lists cannot show how the callbacks interleave; this one records only the
  // sequence.
  std::vector<std::string> order;  // of the three kinds of line
};

TEST_F(MemoryBackupTest, WritesEveryChannelAsASlotAndLeavesTheReceiverAsFound) {
  EXPECT_EQ(Run({kBackup, false, 5, {}, {}}), 0);

  StationDirectory expected;
  // The count is the last channel read, not the number of stations, so empty channels keep their
  // slots and slot n stays channel n.
  expected.count = 99;
  expected.Slot(3) = {"MEMORY 3", "145.5", "FM"};
  expected.Slot(5) = {"MEMORY 5", "1240.0125", "SSB"};
  expected.Slot(42) = {"MEMORY 42", "118.1", "AM"};
  EXPECT_EQ(files.Get(kBackup), FormatDirectory(expected));
  EXPECT_EQ(said,
            (std::vector<std::string>{
                "99 channels read (3 with a station, 96 empty), 0 not answered, in backup.dir"}));
  // One line for each of the 99 channels and the end marker.
  ASSERT_EQ(progress.size(), 100u);
  EXPECT_EQ(progress[98], "channel 99 (99 of 99), 61 s gone");
  EXPECT_EQ(progress.back(), "(ended)");

  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 05");
  // Putting the current frequency back must not write into the selected memory, so channel 5 still
  // holds its own 1240.0125 MHz.
  EXPECT_EQ(receiver.channel(5).hertz, 1'240'012'500u);

  // The VFO read, then each channel: select, 0.2 s, the two reads.
  const Micros channel1 = 2 * kAnsweredRead;
  const Micros perChannel = kFrameSpacingTime + 2 * kAnsweredRead;
  const auto& writes = ports.writes();
  // Two reads, three frames for each of 99 channels and three frames to put the receiver back: 302
  // in all. A retry would add to this, so the count also shows that each channel was answered the
  // first time.
  ASSERT_EQ(writes.size(), 2 + 99 * 3 + 3u);
  EXPECT_EQ(writes[2], Frame(channel1, "FE FE 08 02 08 01 FD"));
  EXPECT_EQ(writes[3], Frame(channel1 + kFrameSpacingTime, "FE FE 08 02 03 FD"));
  EXPECT_EQ(writes[4], Frame(channel1 + kFrameSpacingTime + kAnsweredRead, "FE FE 08 02 04 FD"));
  // The channel is selected first, and frequency and mode are sent after it. In the other order
  // the select would replace them with the contents of channel 5. 430,012,500 Hz goes out as 00 25
  // 01 30 04.
  const Micros restore = channel1 + 99 * perChannel;
  EXPECT_EQ(writes[writes.size() - 3], Frame(restore, "FE FE 08 02 08 05 FD"));
  EXPECT_EQ(writes[writes.size() - 2],
            Frame(restore + kFrameSpacingTime, "FE FE 08 02 05 00 25 01 30 04 FD"));
  EXPECT_EQ(writes.back(), Frame(restore + 2 * kFrameSpacingTime, "FE FE 08 02 06 05 02 FD"));
  // The link is closed once the mode frame has left the line.
  EXPECT_EQ(clock.virtualNow(), restore + 2 * kFrameSpacingTime + 8 * kByteTime);
}

TEST_F(MemoryBackupTest, AChannelRangeReadsOnlyThoseIntoTheirOwnSlots) {
  MemoryBackupRequest request{kBackup, false, 5, {}, {}};
  // Both ends are included, so this is three channels. The file still counts up to slot 5, with
  // slots 1, 2 and 4 empty.
  request.channels = {3, 5};
  EXPECT_EQ(Run(request), 0);

  StationDirectory expected;
  expected.count = 5;
  expected.Slot(3) = {"MEMORY 3", "145.5", "FM"};
  expected.Slot(5) = {"MEMORY 5", "1240.0125", "SSB"};
  EXPECT_EQ(files.Get(kBackup), FormatDirectory(expected));
  // The number in brackets is the position within the range, not the channel, and the last line
  // drops the estimate since no time is left.
  EXPECT_EQ(progress, (std::vector<std::string>{"channel 3 (1 of 3), 1 s gone, about 1 s left",
                                                "channel 4 (2 of 3), 1 s gone, about 1 s left",
                                                "channel 5 (3 of 3), 2 s gone", "(ended)"}));
  EXPECT_EQ(said, (std::vector<std::string>{
                      "3 channels read (2 with a station, 1 empty), 0 not answered, in "
                      "backup.dir"}));

  // The VFO read, channels 3 to 5, then the receiver put back as before.
  const Micros perChannel = kFrameSpacingTime + 2 * kAnsweredRead;
  const auto& writes = ports.writes();
  ASSERT_EQ(writes.size(), 2 + 3 * 3 + 3u);
  EXPECT_EQ(writes[2], Frame(2 * kAnsweredRead, "FE FE 08 02 08 03 FD"));
  // Each channel takes three writes, so write 8 selects channel 5 to read it. Write 11 has the
  // same bytes but belongs to putting the receiver back.
  EXPECT_EQ(writes[8], Frame(2 * kAnsweredRead + 2 * perChannel, "FE FE 08 02 08 05 FD"));
  EXPECT_EQ(writes[11], Frame(2 * kAnsweredRead + 3 * perChannel, "FE FE 08 02 08 05 FD"));
  EXPECT_EQ(ToHex(writes.back().bytes), "FE FE 08 02 06 05 02 FD");
  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 05");
}

TEST_F(MemoryBackupTest, WhatIsSaidAfterProgressFollowsTheEndOfItsLine) {
  // The receiver goes away after channel 1's reads.
  ports.OnWrite([this](const test::PortWrite& write) {
    // Channel numbers are sent as packed decimal, so 0x02 is channel 2. The port is gone from that
    // select on, and channels 2 and 3 both go unanswered.
    if (write.bytes ==
        BuildFrame(R7000Profile(), civcmd::kSelectMemory, std::vector<std::uint8_t>{0x02}))
      ports.Detach(1);
  });
  MemoryBackupRequest request{kBackup, false, std::nullopt, {}, {}};
  request.channels = {1, 3};
  EXPECT_EQ(Run(request), 1);
  // A progress line appears for the unanswered channels too, and the line is ended before the
  // summary is said, so the two never share a line.
  EXPECT_EQ(order, (std::vector<std::string>{"progress", "progress", "progress", "ended", "said"}));
  EXPECT_EQ(said.back(),
            "1 channel read (0 with a station, 1 empty), 2 not answered, in backup.dir")
      << "the count agrees with its noun";
}

TEST_F(MemoryBackupTest, WithoutAChannelNamedNoneIsSelectedAfterTheLast) {
  EXPECT_EQ(Run({kBackup, false, std::nullopt, {}, {}}), 0);
  // The frequency and mode are put back even so; only the channel stays at 99, the last one read.
  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 99");
  EXPECT_EQ(ToHex(ports.writes().back().bytes), "FE FE 08 02 06 05 02 FD");
}

TEST_F(MemoryBackupTest, AnAnswerLostOnceIsAskedForAgainWithTheSelect) {
  // Deaf for the reads after the first select of channel 3 only.
  int selectsOf3 = 0;
  // Counts the writes after the select; -1 means that no count is running.
  int writesSinceSelect3 = -1;
  ports.OnWrite([&](const test::PortWrite& write) {
    if (write.bytes ==
        BuildFrame(R7000Profile(), civcmd::kSelectMemory, std::vector<std::uint8_t>{0x03})) {
      // Only the first select starts the deaf spell, so the second attempt gets its answer.
      if (++selectsOf3 == 1) {
        writesSinceSelect3 = 0;
        receiver.SetCondition(sim::ReceiverModel::Condition::NoInterface);
      }
    } else if (writesSinceSelect3 >= 0 && ++writesSinceSelect3 == 2) {
      receiver.SetCondition(sim::ReceiverModel::Condition::Normal);
      writesSinceSelect3 = -1;
    }
  });
  EXPECT_EQ(Run({kBackup, false, 5, {}, {}}), 0);
  // The retry repeats the select and not just the reads.
  EXPECT_EQ(selectsOf3, 2);
  EXPECT_EQ(ParseDirectory(files.Get(kBackup)).Slot(3).frequency, "145.5");
}

TEST_F(MemoryBackupTest, AChannelThatGoesUnansweredIsAnEmptySlotAndTheStatusIsOne) {
  // Deaf from the select of channel 42 to the end of its reads, so that the
  // selects on either side still reach it.
  int writesSinceSelect42 = -1;
  ports.OnWrite([this, &writesSinceSelect42](const test::PortWrite& write) {
    if (write.bytes ==
        BuildFrame(R7000Profile(), civcmd::kSelectMemory, std::vector<std::uint8_t>{0x42})) {
      // Each select of channel 42 starts the count afresh, so the retry meets a deaf receiver as
      // well and the channel is given up.
      writesSinceSelect42 = 0;
      receiver.SetCondition(sim::ReceiverModel::Condition::NoInterface);
    } else if (writesSinceSelect42 >= 0 && ++writesSinceSelect42 == 2) {
      receiver.SetCondition(sim::ReceiverModel::Condition::Normal);
    }
  });
  EXPECT_EQ(Run({kBackup, false, 5, {}, {}}), 1);
  const StationDirectory written = ParseDirectory(files.Get(kBackup));
  // The slot alone looks like that of an empty channel; only the exit status and the summary tell
  // the two apart.
  EXPECT_EQ(written.Slot(42), StationEntry{});
  EXPECT_EQ(written.Slot(3).frequency, "145.5");
  EXPECT_EQ(said.back(),
            "98 channels read (2 with a station, 96 empty), 1 not answered, in backup.dir");
}

TEST_F(MemoryBackupTest, AReceiverThatNeverAnswersGetsTheLinkChecksCauseAndNoFile) {
  struct Case {
    sim::ReceiverModel::Condition condition;
    std::string cause;
  };
  const Case cases[] = {
      {sim::ReceiverModel::Condition::PoweredOff,
       "likely cause: the receiver is off, not set to 1200 baud, or not at CI-V address 08"},
      {sim::ReceiverModel::Condition::NoInterface,
       "likely cause: nothing comes back on the line: the cable, or the CI-V interface (plugged "
       "in, powered, on this port?)"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a cause said in the case before cannot satisfy the search
    // below.
    said.clear();
    receiver.SetCondition(c.condition);
    EXPECT_EQ(Run({kBackup, false, 5, {}, {}}), 1);
    EXPECT_FALSE(files.Exists(kBackup));
    EXPECT_NE(std::find(said.begin(), said.end(), c.cause), said.end()) << c.cause;
    EXPECT_EQ(said.back(), "nothing written: the receiver never answered");
    // Nothing but the two reads went to the receiver.
    EXPECT_EQ(ports.writes().size() % 2, 0u);
    EXPECT_EQ(ToHex(ports.writes().back().bytes), "FE FE 08 02 04 FD");
  }
}

TEST_F(MemoryBackupTest, AnExistingFileIsRefusedBeforeTheReceiverIsTouchedUnlessForced) {
  // The contents are not a directory, so any rewriting of the file would show in the comparison
  // below.
  files.Put(kBackup, "the operator's");
  try {
    Run({kBackup, false, 5, {}, {}});
    FAIL() << "an existing file was not refused";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileAlreadyExists);
  }
  EXPECT_TRUE(ports.writes().empty());
  EXPECT_EQ(files.Get(kBackup), "the operator's");

  // The second field of the request is the one that allows overwriting. The same request otherwise
  // now succeeds and replaces the contents.
  EXPECT_EQ(Run({kBackup, true, 5, {}, {}}), 0);
  EXPECT_EQ(ParseDirectory(files.Get(kBackup)).Slot(42).name, "MEMORY 42");
}

TEST_F(MemoryBackupTest, ATargetThatCannotBeWrittenIsRefusedBeforeTheReceiverIsTouched) {
  // Forcing only lifts the refusal of an existing file; a target that cannot be written is refused
  // either way.
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "forced" : "new file");
    files.FailWrites(kBackup, ErrorCode::PermissionDenied);
    try {
      Run({kBackup, force, 5, {}, {}});
      FAIL() << "an unwritable target was not refused";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), ErrorCode::PermissionDenied);
    }
    // No open at all is stricter than no writes: the target is tried before the port is even
    // opened, so a long read is not spent on a file that cannot be saved.
    EXPECT_TRUE(ports.opens().empty()) << "the port was opened";
    EXPECT_TRUE(ports.writes().empty());
    EXPECT_FALSE(files.Exists(kBackup));
  }
}

}  // namespace
}  // namespace civ
