#include "support/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace civ::test {
namespace {

using ::testing::ElementsAre;

// Stand-in images of their own, so that these tests do not change when the
// drawn images in data/ do.
class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest() {
    h.files().Put("SC1C7000.SCR", MakeScreenImage(kColourSegment, {"TITLE"}));
    h.files().Put("SC2C7000.SCR", MakeScreenImage(kColourSegment, {"MAIN"}));
  }

  Harness h;
};

TEST_F(HarnessTest, StartRunsUntilTheTitleScreenWaitsForAKey) {
  h.Start();
  EXPECT_TRUE(h.running());
  EXPECT_EQ(h.Now(), 0);
  EXPECT_EQ(h.RowText(1), "TITLE");
  EXPECT_TRUE(h.frames().empty());
  EXPECT_TRUE(h.ports().IsOpen(1));

  h.AdvanceSeconds(5);  // nobody presses a key: nothing happens
  EXPECT_EQ(h.Now(), 5'000'000);
  EXPECT_EQ(h.RowText(1), "TITLE");
  EXPECT_TRUE(h.frames().empty());
}

// The status request at start: each read is answered by the receiver model
// through the fake line, and the handler runs at the first echoed byte.
TEST_F(HarnessTest, TheFirstKeyReadsTheStatusOnTheVirtualLine) {
  h.Start();
  h.AdvanceSeconds(1);
  const Micros t0 = h.Now();
  h.Press("x");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(t0), ElementsAre(Frame(t0, "FE FE 08 02 03 FD"),
                                             Frame(t0 + 208'333, "FE FE 08 02 04 FD")));
  EXPECT_EQ(h.RowText(1), "MAIN");
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
  EXPECT_EQ(h.Attribute(25, 1), 0x70);
  EXPECT_TRUE(h.sounds().empty()) << "the key that ends the title screen does not click";
}

TEST_F(HarnessTest, TheShownClockRunsOnVirtualTimeAcrossMidnight) {
  h.Start();
  h.Press(keys::Extended(keys::kF1));
  h.AdvanceTo(9'500'000);
  EXPECT_EQ(h.Row(19).substr(59, 20), "12-20-2026  23:59:59");
  h.AdvanceTo(10'500'000);
  EXPECT_EQ(h.Row(19).substr(59, 20), "12-21-2026  00:00:00");
}

TEST_F(HarnessTest, KeysPressedAheadOfTimeAreTakenAtTheirTime) {
  h.PressAt(2'000'000, "x");
  h.Start();
  EXPECT_EQ(h.RowText(1), "TITLE");
  h.AdvanceSeconds(3);
  EXPECT_EQ(h.RowText(1), "MAIN");
  ASSERT_FALSE(h.frames().empty());
  EXPECT_EQ(h.frames().front(), Frame(2'000'000, "FE FE 08 02 03 FD"));
}

TEST_F(HarnessTest, AFailureBeforeTheRecoveryEndsTheRunWithItsError) {
  h.files().Remove("R7000.PIF");
  h.Start();
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.exited());
  ASSERT_TRUE(h.fatalError().has_value());
  EXPECT_EQ(h.fatalError()->code(), ErrorCode::FileNotFound);
  EXPECT_EQ(h.fatalError()->subject(), "R7000.PIF");
  h.AdvanceSeconds(1);  // the world's clock still runs
  EXPECT_EQ(h.Now(), 1'000'000);
  EXPECT_EQ(h.endTime(), 0);
}

TEST_F(HarnessTest, APortHeldByAnotherProgramStopsTheStart) {
  h.ports().FailOpen(1, ErrorCode::DeviceUnavailable);
  h.Start();
  ASSERT_TRUE(h.fatalError().has_value());
  EXPECT_EQ(h.fatalError()->code(), ErrorCode::DeviceUnavailable);
  EXPECT_EQ(h.fatalError()->subject(), "COM1");
}

TEST_F(HarnessTest, MisuseOfTheTimelineIsRefused) {
  EXPECT_THROW(h.AdvanceSeconds(1), std::logic_error);
  h.Start();
  h.AdvanceSeconds(1);
  EXPECT_THROW(h.AdvanceTo(0), std::logic_error);
  EXPECT_THROW(h.Start(), std::logic_error);
}

// A controller that polls without ever letting time pass fails the test from
// the call that ran it, instead of hanging the test run.
TEST_F(HarnessTest, AControllerThatSpinsFailsTheCallThatRanIt) {
  h.clock().SetSpinLimit(1);  // any real controller polls more than once
  try {
    h.Start();
    FAIL() << "no failure reported";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("the controller spins"));
  }
  EXPECT_FALSE(h.running());
  EXPECT_NO_THROW(h.AdvanceSeconds(1)) << "reported once only";
}

TEST_F(HarnessTest, TheMainScreenAfterStartMatchesItsGoldenScreen) {
  h.files().Put("SC2C7000.SCR", MakeScreenImage(kColourSegment, {"\xC9\xCD MAIN \xCD\xBB",
                                                                 "\xBA F  FREQUENCY \xBA"}));
  h.Start();
  h.Press("x");
  h.AdvanceSeconds(1);
  h.ExpectScreenMatches("harness_main_screen");
}

// Destroying a harness whose controller is parked, in a pause or in a
// key wait, unwinds the controller thread; a hang here would hang the test.
TEST(HarnessShutdownTest, StopsAParkedController) {
  { Harness h; }  // never started
  {
    Harness h;
    h.Start();
  }
  {
    Harness h;
    h.Start();
    h.Press("x");  // now parked inside the status request's pause
  }
}

}  // namespace
}  // namespace civ::test
