/*
 * Checks the restore of a backup file into a receiver's 99 memory channels, from the lines told to
 * the operator down to the frames on the port and their times. SetUp fills a model receiver and an
 * in-memory backup file, Run hands WriteMemories callbacks that collect its lines, and the tests
 * then compare the receiver's channels, the lines and the recorded port writes. Hooks given to
 * OnWrite act in the middle of a run: they raise the stop flag, undo a channel's write or take the
 * device away. The frame times are counted on a virtual clock, so they are compared exactly.
 */
#include "memories/memory_restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/civ_frame.h"
#include "link/memory_channel.h"
#include "link/receiver_profile.h"
#include "memories/restore_plan.h"
#include "model/directory_file.h"
#include "model/mode_code.h"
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
using Lines = std::vector<std::string>;

// Serves both as the key in the in-memory files and as the name the operator reads, so the
// expected lines spell out "backup.dir" too.
constexpr const char* kBackup = "backup.dir";
// Select, frequency, mode and write, a pause after each but the write.
constexpr Micros kFilledTime = 3 * kFrameSpacingTime;
// Select and clear, a pause after each.
constexpr Micros kClearedTime = 2 * kFrameSpacingTime;

// What a channel holds before the run: channel 7 gets 430'007'000 Hz in AM (mode byte 0x02). No
// value equals a station of the backup or the VFO's 430'012'500 Hz, so a channel that was skipped,
// or written from the wrong source, shows by its frequency.
Channel Held(int channel) {
  return {true, 430'000'000u + static_cast<std::uint64_t>(channel) * 1000u, {0x02}};
}

// Compares the whole frame, not just the command byte, so only the select of exactly this channel
// matches. For channel 3 that is FE FE 08 02 08 03 FD.
bool IsSelect(const test::PortWrite& write, int channel) {
  return write.bytes == BuildFrame(R7000Profile(), civcmd::kSelectMemory,
                                   std::vector<std::uint8_t>{ChannelByte(R7000Profile(), channel)});
}

// The restore run on the test thread against a model receiver on COM1 whose
// every channel holds something else, so each write and clear shows.
class MemoryRestoreTest : public ::testing::Test, protected test::TestMachine {
 protected:
  // The VFO gets a frequency and a two-byte mode found in no channel, so the tests can tell that
  // it was sent back after the run. The selected channel starts at 5, which makes the move to the
  // last channel written visible.
  void SetUp() override {
    ports.AttachReceiver(1, receiver);
    receiver.SetHertz(430'012'500);
    receiver.SetMode({0x05, 0x02});
    for (int c = 1; c <= 99; ++c) receiver.SetChannel(c, Held(c));
    receiver.SetSelectedChannel(5);
    StationDirectory backup;
    // The count covers 99 slots but only three are given a station; the other 96 stay empty and so
    // stand for channels to be cleared.
    backup.count = 99;
    backup.Slot(3) = {"MEMORY 3", "145.5", "FM"};
    backup.Slot(5) = {"MEMORY 5", "1240.0125", "SSB"};
    backup.Slot(42) = {"MEMORY 42", "118.1", "AM"};
    files.Put(kBackup, FormatDirectory(backup));
  }

  // Returns WriteMemories' own result: 0 when the whole range was written and, if asked for,
  // verified; 1 for a refusal, a stop, a lost device or a difference. Lines are added to said and
  // progress without clearing them, so a test that runs twice clears them itself.
  int Run(int first = 1, int last = 99, bool verify = false) {
    MemoryRestoreRequest request{kBackup, first, last, verify, ports.ChooseDevice(1)};
    return WriteMemories(
        platform, request,
        {[this](const std::string& line) { said.push_back(line); },
         [this](const std::string& line) { progress.push_back(line); }, [this] { return stop; }});
  }

  // Each channel as the file above puts it.
  void ExpectRestored(int first, int last) {
    // Walks all 99 channels whatever the range, because a write that strayed outside it must be
    // caught as well. The expected stations repeat SetUp's backup in the receiver's units:
    // "1240.0125" MHz is 1'240'012'500 Hz, and SSB is the two bytes 05 00.
    for (int c = 1; c <= 99; ++c) {
      SCOPED_TRACE(c);
      const Channel& got = receiver.channel(c);
      if (c < first || c > last) {
        EXPECT_EQ(got.hertz, Held(c).hertz) << "outside the range";
      } else if (c == 3) {
        EXPECT_EQ(got.hertz, 145'500'000u);
        EXPECT_EQ(got.mode, (std::vector<std::uint8_t>{0x05}));
      } else if (c == 5) {
        EXPECT_EQ(got.hertz, 1'240'012'500u);
        EXPECT_EQ(got.mode, (std::vector<std::uint8_t>{0x05, 0x00}));
      } else if (c == 42) {
        EXPECT_EQ(got.hertz, 118'100'000u);
        EXPECT_EQ(got.mode, (std::vector<std::uint8_t>{0x02}));
      } else {
        EXPECT_FALSE(got.filled);
      }
    }
  }

  Lines said, progress;
  // Read through the third callback whenever the run asks. A hook can therefore raise it while a
  // frame is being written, and it takes effect at the run's next look.
  bool stop = false;
};

TEST_F(MemoryRestoreTest, WritesEverySlotIntoItsChannelAndLeavesTheVfoAsFound) {
  EXPECT_EQ(Run(), 0);
  ExpectRestored(1, 99);
  EXPECT_EQ(said, (Lines{"99 channels written (3 with a station, 96 cleared) from backup.dir"}));
  // ASSERT, since back() on an empty vector is undefined.
  ASSERT_EQ(progress.size(), 99u);
  EXPECT_EQ(progress.back(), "channel 99 (99 of 99), 40 s gone");
  // The last channel is selected, the VFO's frequency and mode sent back.
  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 99");

  // The VFO read, then each channel with the block load's frames and pauses,
  // an empty one selected and cleared.
  const Micros channel1 = 2 * kAnsweredRead;
  const auto& writes = ports.writes();
  // Two VFO reads, four frames for each of the 3 stations, two for each of the 96 empty slots and
  // two to send the VFO back: 2 + 12 + 192 + 2 = 208. The fixed indexes below rest on this layout.
  ASSERT_EQ(writes.size(), 2 + 3 * 4 + 96 * 2 + 2u);
  EXPECT_EQ(writes[2], Frame(channel1, "FE FE 08 02 08 01 FD"));
  EXPECT_EQ(writes[3], Frame(channel1 + kFrameSpacingTime, "FE FE 08 02 0B FD"));
  // Channels 1 and 2 are empty, two frames each at indexes 2 to 5, so channel 3 starts at index 6
  // after two cleared times.
  const Micros channel3 = channel1 + 2 * kClearedTime;
  EXPECT_EQ(writes[6], Frame(channel3, "FE FE 08 02 08 03 FD"));
  // The frequency travels as decimal digit pairs, lowest pair first: 00 00 50 45 01 read backwards
  // is 01 45 50 00 00, or 145'500'000 Hz.
  EXPECT_EQ(writes[7], Frame(channel3 + kFrameSpacingTime, "FE FE 08 02 05 00 00 50 45 01 FD"));
  EXPECT_EQ(writes[8], Frame(channel3 + 2 * kFrameSpacingTime, "FE FE 08 02 06 05 FD"));
  EXPECT_EQ(writes[9], Frame(channel3 + kFilledTime, "FE FE 08 02 09 FD"));
  // The next select follows the write at once, as in the block load.
  EXPECT_EQ(writes[10], Frame(channel3 + kFilledTime, "FE FE 08 02 08 04 FD"));
  // Three stations with three pauses each and 96 clears with two each put the end 9 + 192 = 201
  // pauses after channel 1's select.
  const Micros end = channel1 + 3 * kFilledTime + 96 * kClearedTime;
  // The VFO goes back as frequency first, then mode: 00 25 01 30 04 is 430'012'500 Hz and 05 02 is
  // FMn, as SetUp left them.
  EXPECT_EQ(writes[writes.size() - 2], Frame(end, "FE FE 08 02 05 00 25 01 30 04 FD"));
  EXPECT_EQ(writes.back(), Frame(end + kFrameSpacingTime, "FE FE 08 02 06 05 02 FD"));
}

TEST_F(MemoryRestoreTest, OnlyTheChannelsAskedForAreTouched) {
  EXPECT_EQ(Run(3, 5), 0);
  ExpectRestored(3, 5);
  // Slots 3 and 5 hold stations and slot 4 is empty. The counts are those of the range, not of the
  // whole file.
  EXPECT_EQ(said, (Lines{"3 channels written (2 with a station, 1 cleared) from backup.dir"}));
  // A time left is given only while channels remain, so the last line of a range has none.
  EXPECT_EQ(progress, (Lines{"channel 3 (1 of 3), 1 s gone, about 1 s left",
                             "channel 4 (2 of 3), 1 s gone, about 1 s left",
                             "channel 5 (3 of 3), 2 s gone"}));
  // Indexes 0 and 1 are the VFO's reads, so the first channel frame must already select channel 3,
  // not channel 1.
  EXPECT_TRUE(IsSelect(ports.writes()[2], 3));
}

TEST_F(MemoryRestoreTest, VerifyReadsEveryChannelBackAndNamesEachThatDiffers) {
  EXPECT_EQ(Run(1, 99, true), 0);
  EXPECT_EQ(said.back(), "verified: every channel read back as written");
  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 99");

  // A receiver that lost two channels' writes: 7 keeps its station, 42 is
  // written as the previous channel's clear left it.
  said.clear();
  // Refills the channels, since the first run left them as the backup has them and a lost write
  // would then go unnoticed.
  for (int c = 1; c <= 99; ++c) receiver.SetChannel(c, Held(c));
  // Write and clear frames carry no channel number, so the hook has to remember the last one
  // selected.
  int selected = 0;
  ports.OnWrite([&](const test::PortWrite& write) {
    // A select is seven bytes: the command at index 4 and the channel at index 5 as two decimal
    // digits in one byte. For channel 42 that byte is 0x42, or 66: 66 / 16 * 10 + 66 % 16 = 40 +
    // 2.
    if (write.bytes.size() == 7 && write.bytes[4] == civcmd::kSelectMemory)
      selected = write.bytes[5] / 16 * 10 + write.bytes[5] % 16;
    const bool written =
        write.bytes[4] == civcmd::kMemoryWrite || write.bytes[4] == civcmd::kMemoryClear;
    if (written && (selected == 7 || selected == 42)) receiver.SetChannel(selected, Held(selected));
  });
  // A difference does not end the verify: both channels are named, then counted, and the result is
  // 1 although the writing itself ran to its end.
  EXPECT_EQ(Run(1, 99, true), 1);
  EXPECT_EQ(said, (Lines{"99 channels written (3 with a station, 96 cleared) from backup.dir",
                         "channel 7 differs: cleared, 430.007 MHz AM read back",
                         "channel 42 differs: 118.1 MHz AM written, 430.042 MHz AM read back",
                         "2 of 99 channels differ"}));
}

// The read-back takes as long as the run: it has its progress line too, and
// its counts agree in number.
TEST_F(MemoryRestoreTest, VerifyShowsItsProgressAndCountsInTheRightNumber) {
  receiver.SetChannel(3, Held(3));
  ports.OnWrite([&](const test::PortWrite& write) {
    // Puts the old content back at the memory write, so the frames go out as usual and only the
    // read-back can show that the station did not stay.
    if (write.bytes[4] == civcmd::kMemoryWrite) receiver.SetChannel(3, Held(3));
  });
  EXPECT_EQ(Run(3, 3, true), 1);
  EXPECT_EQ(said, (Lines{"1 channel written (1 with a station, 0 cleared) from backup.dir",
                         "channel 3 differs: 145.5 MHz FM written, 430.003 MHz AM read back",
                         "1 of 1 channel differs"}));
  progress.clear();
  said.clear();
  // An empty hook ends the tampering, so the second run can verify without a difference.
  ports.OnWrite({});
  EXPECT_EQ(Run(41, 42, true), 0);
  EXPECT_EQ(progress,
            (Lines{"channel 41 (1 of 2), 0 s gone, about 0 s left", "channel 42 (2 of 2), 1 s gone",
                   "reading back channel 41 (1 of 2), 1 s gone, about 1 s left",
                   "reading back channel 42 (2 of 2), 1 s gone"}));
}

TEST_F(MemoryRestoreTest, AStopDuringTheReadBackIsToldAsAStopNotAsAChannelThatDiffers) {
  // The third read-back select of channel 2 is the verify's (the write's and
  // the first verify read's came before): channels 1 and 2 read back fine.
  int selectsOfTwo = 0;
  ports.OnWrite([&](const test::PortWrite& write) {
    // The count goes up only on a select of channel 2: the first comes with its write, the second
    // with its read-back. The stop is raised there, channel 2 is still finished, and the run ends
    // before channel 3.
    if (IsSelect(write, 2) && ++selectsOfTwo == 2) stop = true;
  });
  EXPECT_EQ(Run(1, 12, true), 1);
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said.back(), "stopped by a signal: verify ended before channel 3");
  // A channel not read back because of the stop must not be reported as one that differs.
  for (const std::string& line : said) EXPECT_EQ(line.find("differ"), std::string::npos) << line;
}

TEST_F(MemoryRestoreTest, AStopEndsTheRunBetweenTwoChannelsAndSaysHowFarItGot) {
  // Asked for while channel 4's clear is on the line: channel 4 is finished,
  // channel 5 never selected.
  ports.OnWrite([&](const test::PortWrite& write) {
    // Raised at the select, before the clear has gone out. The clear must still follow, or channel
    // 4 would be selected but keep its old station.
    if (IsSelect(write, 4)) stop = true;
  });
  // Verify is asked for, yet the single line expected below shows that a stop during the writing
  // leaves the read-back out.
  EXPECT_EQ(Run(1, 99, true), 1);
  EXPECT_EQ(said, (Lines{"stopped by a signal: channels 1 to 4 written, channels 5 to 99 not "
                         "written"}));
  const auto& writes = ports.writes();
  EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                          [](const test::PortWrite& write) { return IsSelect(write, 5); }),
            0);
  // The last two frames send the VFO back, so the third from the end is the last one that touched
  // a channel.
  EXPECT_EQ(ToHex(writes[writes.size() - 3].bytes), "FE FE 08 02 0B FD") << "channel 4's clear";
  EXPECT_FALSE(receiver.channel(4).filled);
  EXPECT_EQ(receiver.channel(5).hertz, Held(5).hertz);
  EXPECT_EQ(receiver.StateLine(), "current 430.012500 FMn channel 04") << "the VFO sent back";
}

TEST_F(MemoryRestoreTest, ALostDeviceStopsAtOnceAndNoChannelGetsWhatTheFailureLeft) {
  // Lost just after channel 5's select: its frequency frame fails.
  ports.OnWrite([&](const test::PortWrite& write) {
    // One tick after the select, so the select itself still goes out and the next frame is the
    // first to fail.
    if (IsSelect(write, 5)) ports.VanishAt(1, clock.virtualNow() + 1);
  });
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(said.size(), 3u);
  // Told as gone, not as a port that cannot be a serial line.
  EXPECT_EQ(said[0], "port: Device fault: No such device: it went away during the run");
  EXPECT_EQ(said[1],
            "likely cause: the device is not there: plug the cable in, or point COM1 at the "
            "cable (ln -sf /dev/serial/by-id/usb-...-port0 COM1; ls /dev/serial/by-id lists "
            "them)");
  EXPECT_EQ(said.back(), "stopped: channels 1 to 4 written, channels 5 to 99 not written");
  EXPECT_EQ(receiver.channel(5).hertz, Held(5).hertz) << "not the VFO's, nor the station's";
  EXPECT_EQ(receiver.channel(6).hertz, Held(6).hertz);
  // Nothing may follow the failure: no memory write, which would store whatever the VFO held into
  // channel 5, and no attempt to send the VFO back.
  EXPECT_TRUE(IsSelect(ports.writes().back(), 5));
}

// A file that cannot be trusted costs the operator no channel: the whole of
// it is refused before the port is opened, each refused slot named.
TEST_F(MemoryRestoreTest, AnUntrustedFileIsRefusedWholeBeforeThePortIsOpened) {
  struct Case {
    std::string count;  // the first line, when not the backup's own 99
    StationEntry slot;  // slot 9, when given
    Lines said;
  };
  // A slot that passes, so that in the 98.5 case the count alone is the reason for the refusal.
  const StationEntry kFine{"MEMORY 9", "145.5", "FM"};
  const auto count = [](const std::string& said) {
    return "backup.dir: the count on its first line says " + said +
           "; a backup holds a whole number of slots from 0 to 500";
  };
  const auto unstorable = [](const std::string& frequency) {
    return "backup.dir: slot 9: frequency \"" + frequency + "\" cannot be stored in a channel";
  };
  const auto outside = [](const std::string& frequency) {
    return "backup.dir: slot 9: frequency \"" + frequency +
           "\" is outside the receiver's 25 to 999.999 MHz and 1025 to 2000 MHz";
  };
  // The form of the text is judged before the range: "1e3" is refused as unstorable, while "1000"
  // is refused as outside. 145.1234567 MHz would be 145'123'456.7 Hz, not a whole number of hertz.
  // The range cases lie just past each end of the two bands.
  const Case cases[] = {
      {" -5 ", {}, {count("-5")}},
      {" 98.5 ", kFine, {count("98.5")}},
      {"", {"BAD", "145.1234567", "FM"}, {unstorable("145.1234567")}},
      {"", {"BAD", "abc", "FM"}, {unstorable("abc")}},
      {"", {"BAD", "1e3", "FM"}, {unstorable("1e3")}},
      {"", {"BAD", "145.5x", "FM"}, {unstorable("145.5x")}},
      {"", {"BAD", "-145.5", "FM"}, {unstorable("-145.5")}},
      {"", {"BAD", "24.999", "FM"}, {outside("24.999")}},
      {"", {"BAD", "1000", "AM"}, {outside("1000")}},
      {"", {"BAD", "1024.999", "AM"}, {outside("1024.999")}},
      {"", {"BAD", "2000.0001", "AM"}, {outside("2000.0001")}},
      {"",
       {"BAD", "145.5", "LSB"},
       {"backup.dir: slot 9: mode \"LSB\" is none of AM, FM, FMN and SSB"}},
  };
  const std::string original = files.Get(kBackup);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said.front());
    // Parsed afresh from the original each time, so one case's bad slot does not carry over into
    // the next.
    StationDirectory backup = ParseDirectory(original);
    backup.Slot(9) = c.slot;
    std::string file = FormatDirectory(backup);
    // Swaps only the text before the first carriage return, which is the count; the slots behind
    // it stay as formatted.
    if (!c.count.empty()) file = c.count + file.substr(file.find('\r'));
    files.Put(kBackup, file);
    said.clear();
    EXPECT_EQ(Run(), 1);
    Lines expected = c.said;
    expected.push_back("nothing written");
    EXPECT_EQ(said, expected);
    EXPECT_TRUE(ports.writes().empty());
    EXPECT_TRUE(ports.opens().empty());
  }
}

TEST_F(MemoryRestoreTest, TenRefusedSlotsAreNamedAndTheRestCounted) {
  StationDirectory backup = ParseDirectory(files.Get(kBackup));
  // Slots 11 to 23 are 13 refusals: ten lines for slots 11 to 20, one that counts the other 3, and
  // the closing line make 12.
  for (int slot = 11; slot <= 23; ++slot) backup.Slot(slot) = {"BAD", "24", "FM"};
  files.Put(kBackup, FormatDirectory(backup));
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(said.size(), 12u);
  const std::string outside =
      ": frequency \"24\" is outside the receiver's 25 to 999.999 MHz and 1025 to 2000 MHz";
  EXPECT_EQ(said[0], "backup.dir: slot 11" + outside);
  EXPECT_EQ(said[9], "backup.dir: slot 20" + outside);
  EXPECT_EQ(said[10], "backup.dir: 3 more slots refused");
  EXPECT_EQ(said[11], "nothing written");
  EXPECT_TRUE(ports.opens().empty());
}

// All a channel of this receiver can hold, as the backup writes it, and
// slots outside the range asked for, which do not matter.
TEST_F(MemoryRestoreTest, WhatABackupCanHoldIsRestored) {
  StationDirectory backup = ParseDirectory(files.Get(kBackup));
  backup.Slot(1) = {"MEMORY 1", "25", "AM"};
  // 999.9999 is taken as 999'999'900 Hz, whereas the test of refused files turns 1000 away. The
  // slots around it try 25, 1025 and 2000, the ends that belong to the bands, and a frequency with
  // leading zeros.
  backup.Slot(2) = {"MEMORY 2", "999.9999", "FMN"};
  backup.Slot(4) = {"MEMORY 4", "1025", "SSB"};
  backup.Slot(6) = {"MEMORY 6", "2000", "FM"};
  backup.Slot(7) = {"MEMORY 7", "0145.500", "FM"};
  // Bad in both frequency and mode, but the run asks for channels 1 to 49 only, so it must not
  // cause a refusal.
  backup.Slot(50) = {"BAD", "1e3", "LSB"};
  files.Put(kBackup, FormatDirectory(backup));
  EXPECT_EQ(Run(1, 49), 0) << (said.empty() ? "" : said.front());
  EXPECT_EQ(receiver.channel(2).hertz, 999'999'900u);
  EXPECT_EQ(receiver.channel(6).hertz, 2'000'000'000u);
  EXPECT_EQ(receiver.channel(7).hertz, 145'500'000u);
}

TEST_F(MemoryRestoreTest, AReceiverThatNeverAnswersIsWrittenNothing) {
  receiver.SetCondition(sim::ReceiverModel::Condition::PoweredOff);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(said.back(), "nothing written: the receiver never answered");
  // With no answer the VFO's state is unknown and could not be sent back, so the run gives up
  // before it selects a channel.
  EXPECT_EQ(ports.writes().size(), 2u) << "the VFO's two reads only";
}

TEST_F(MemoryRestoreTest, AMissingFileThrowsBeforeThePortIsOpened) {
  files.Remove(kBackup);
  // A file that cannot be read at all leaves as an exception; one that is read but holds bad slots
  // returns 1 with its lines said.
  EXPECT_THROW(Run(), DeviceError);
  EXPECT_TRUE(ports.opens().empty());
}

// Told as the file it is, not as R7000.DIR.
TEST_F(MemoryRestoreTest, AFileTheReaderRefusesIsNamedAsItselfBeforeThePortIsOpened) {
  // Both fail in the reader and so throw. The second has a count of 3 and a single slot, so it
  // runs out in slot 2. A count such as -5 is still a number and is refused later, by lines and a
  // result of 1.
  const std::pair<std::string, std::string> cases[] = {
      {" x \r\n", "the count on its first line is not a number; edit backup.dir"},
      {" 3 \r\nA,145.5,FM\r\n",
       "it ends in slot 2 of the 3 the count on its first line calls for; lower the count or add "
       "the missing slots"},
  };
  for (const auto& [bytes, detail] : cases) {
    files.Put(kBackup, bytes);
    try {
      Run();
      // Reached only if Run returns, which would mean that the file was accepted or refused
      // without a throw.
      ADD_FAILURE() << "not refused: " << detail;
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.subject(), kBackup);
      EXPECT_EQ(error.detail(), detail);
    }
  }
  EXPECT_TRUE(ports.opens().empty());
}

}  // namespace
}  // namespace civ
