// Failures on the receiver link once the program runs: a device I/O error
// gives the step up and asks for the status anew; a port that cannot be
// opened is told and retried, or left closed with ESC for the next frame to
// open again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAreArray;

const std::string kDeviceNotReady = "Device not ready. Fix and press ENTER";

class PortRecovery : public CommandSession {
 protected:
  std::vector<std::string> ImageRows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 18; ++row) rows.push_back(h.Row(row));
    return rows;
  }
  std::vector<Micros> BuzzesSince(Micros at) const {
    std::vector<Micros> times;
    for (const Sound& sound : h.SoundsSince(at))
      if (sound == ErrorBuzzAt(sound.at)) times.push_back(sound.at);
    return times;
  }
};

TEST_F(PortRecovery, DeviceErrorDuringATuneGivesTheFrameUpAndTheReopenWaitsForTheCable) {
  const auto image = ImageRows();
  const Micros pulled = h.Now();
  h.ports().VanishAt(1, pulled);
  h.Press("F");
  Enter("145.5");
  // The tune frame failed: no message for it, only the buzz, then the status
  // request, whose reopen finds no device and says so in the text window.
  EXPECT_EQ(h.RowText(19), kDeviceNotReady);
  EXPECT_EQ(BuzzesSince(pulled), (std::vector<Micros>{pulled, pulled}));
  EXPECT_EQ(ImageRows(), image) << "only the text window is cleared";
  EXPECT_TRUE(h.FramesSince(pulled).empty());

  h.AdvanceSeconds(5);
  h.ports().Reappear(1);
  const Micros back = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(2);
  // The recovery's status request, then the one that follows the given-up
  // tune as after any tune.
  Frames expected = StatusRequestAt(back);
  Append(expected, StatusRequestAt(back + kAnsweredStatus));
  EXPECT_THAT(h.FramesSince(pulled), ElementsAreArray(expected));
  EXPECT_EQ(StatusLine().substr(0, 24), " VFO FREQ -> 145.525 MHz");
  EXPECT_EQ(ImageRows(), image);
  EXPECT_TRUE(h.running());
}

// Another adapter plugged in where the receiver's was: refused with what
// changed, nothing sent, until the receiver's own is back.
TEST_F(PortRecovery, AnotherDeviceUnderTheNameIsRefusedSayingWhatChanged) {
  const Micros pulled = h.Now();
  h.ports().VanishAt(1, pulled);
  h.Press("V");
  EXPECT_EQ(h.RowText(19), kDeviceNotReady);
  h.AdvanceSeconds(1);
  h.ports().Reappear(1);
  h.ports().ReopenFindsAnotherDevice(1, "serial FT1 -> FT2");
  const Micros changed = h.Now();
  h.Press("\r");
  EXPECT_EQ(h.RowText(19), "COM1 is another device now:");
  EXPECT_EQ(h.RowText(20), "serial FT1 -> FT2");
  EXPECT_EQ(h.RowText(21), "Fix and press ENTER");
  EXPECT_EQ(BuzzesSince(changed), (std::vector<Micros>{changed}));
  h.Press("\r");
  EXPECT_EQ(h.RowText(20), "serial FT1 -> FT2") << "asked again while it is another device";
  EXPECT_TRUE(h.FramesSince(pulled).empty());

  h.ports().ReopenFindsAnotherDevice(1, "");
  const Micros back = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(2);
  EXPECT_THAT(h.FramesSince(pulled), ElementsAreArray(StatusRequestAt(back)));
  EXPECT_TRUE(h.running());
}

TEST_F(PortRecovery, DeviceErrorWhileGatheringGivesTheReadUpAndTheRequestGoesOnWithTheMode) {
  const Micros asked = h.Now();
  h.ports().VanishAt(1, asked + kByteTime + kGatherTime / 2);
  h.Press("V");
  h.AdvanceSeconds(1);
  ASSERT_EQ(h.RowText(19), kDeviceNotReady);
  h.ports().Reappear(1);
  const Micros back = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(2);
  // The interrupted frequency read, the recovery's whole status request,
  // then the interrupted request's own next step, the mode read.
  Frames expected = {Frame(asked, "FE FE 08 02 03 FD")};
  Append(expected, StatusRequestAt(back));
  expected.push_back(Frame(back + kAnsweredStatus, "FE FE 08 02 04 FD"));
  EXPECT_THAT(h.FramesSince(asked), ElementsAreArray(expected));
  EXPECT_EQ(StatusLine().substr(0, 24), " VFO FREQ -> 145.525 MHz");
}

TEST_F(PortRecovery, EscapeAtTheReopenLeavesTheLinkClosedUntilTheNextFrame) {
  const std::string statusBefore = StatusLine();
  const Micros pulled = h.Now();
  h.ports().VanishAt(1, pulled);
  h.Press("V");
  ASSERT_EQ(h.RowText(19), kDeviceNotReady);
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  EXPECT_EQ(StatusLine(), statusBefore) << "a request given up leaves the texts as they were";
  EXPECT_FALSE(h.ports().IsOpen(1));

  h.ports().Reappear(1);
  const Micros back = h.Now();
  h.Press("U");  // channel 1: the frame opens the link again
  h.AdvanceSeconds(1);
  const PortWrite select = Frame(back, "FE FE 08 02 08 01 FD");
  Frames expected = {select};
  Append(expected, StatusRequestAfter(select));
  EXPECT_THAT(h.FramesSince(pulled), ElementsAreArray(expected));
  // Channel 1 of the model is empty, so the receiver has nothing to tell.
  EXPECT_EQ(StatusLine().substr(0, 17), " VFO FREQ -> NONE");
}

TEST_F(PortRecovery, PortHeldByAnotherProgramIsAnErrorNumberAndEnterTriesAgain) {
  // The link left closed (ESC at a reopen that found no device), and the
  // device taken by another program by the time it is back.
  h.ports().VanishAt(1, h.Now());
  h.Press("V");
  ASSERT_EQ(h.RowText(19), kDeviceNotReady);
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  h.ports().Reappear(1);
  const auto image = ImageRows();
  h.ports().FailOpen(1, ErrorCode::DeviceUnavailable, 2);
  h.Press("V");
  EXPECT_EQ(h.Row(19).substr(0, 13), "ERROR #  68  ");
  EXPECT_EQ(h.Row(20).substr(0, 22), "HIT ENTER TO RESUME?  ");
  h.Press("\r");
  EXPECT_EQ(h.Row(19).substr(0, 13), "ERROR #  68  ") << "held still: told again";
  const Micros freed = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(freed), ElementsAreArray(StatusRequestAt(freed)));
  EXPECT_EQ(ImageRows(), image);
}

// The status request's reopen keeps the healthy port and its lock: a program
// waiting for the device to come free never gets it.
TEST_F(PortRecovery, AProgramWaitingForThePortNeverGetsItFromAStatusRequest) {
  h.ports().TakenByAnotherProgramWhenClosed(1);
  const Micros asked = h.Now();
  h.Press("V");
  h.AdvanceSeconds(1);
  h.Type("F146.52\r");
  h.AdvanceSeconds(2);
  EXPECT_TRUE(BuzzesSince(asked).empty()) << "a failure was told: " << h.RowText(19);
  EXPECT_EQ(StatusLine().substr(0, 23), " VFO FREQ -> 146.52 MHz");
  std::vector<bool> kept;
  for (const PortOpen& open : h.ports().opens())
    if (open.at >= asked) kept.push_back(open.keptOpen && !open.failure);
  EXPECT_EQ(kept, (std::vector<bool>{true, true})) << "V's reopen, then the tune's";
  EXPECT_TRUE(h.ports().IsOpen(1));
}

// A port that failed is not trusted with the next request: its reopen is a
// fresh open of the device, though the device itself never went away.
TEST_F(PortRecovery, AfterADeviceErrorTheReopenOpensTheDeviceAfresh) {
  h.ports().FailNextWrite(1);
  const Micros failed = h.Now();
  h.Press("V");
  h.AdvanceSeconds(2);
  std::vector<bool> kept;
  for (const PortOpen& open : h.ports().opens())
    if (open.at >= failed) kept.push_back(open.keptOpen);
  // V's own reopen kept the port; its read failed, and the recovery's status
  // request opened the device anew; V's mode read then used that port.
  EXPECT_EQ(kept, (std::vector<bool>{true, false}));
  EXPECT_EQ(StatusLine().substr(0, 24), " VFO FREQ -> 145.525 MHz");
}

TEST_F(PortRecovery, TheDeviceIsChosenOnceWhenTheSettingsAreRead) {
  h.Press("V");
  h.AdvanceSeconds(1);
  h.Press("V");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.ports().choices(), 1);
}

}  // namespace
}  // namespace civ::test
