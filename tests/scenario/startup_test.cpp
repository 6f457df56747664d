// Start-up as the operator sees it: the title screen until a key, the first
// status request, the main screen and the command loop's panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/harness.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(StartUp, ShowsTitleUntilAKeyThenReadsStatusAndShowsMainScreen) {
  Harness h;
  h.Start();
  EXPECT_THAT(h.ScreenDump(), HasSubstr("Press any key"));
  EXPECT_THAT(h.frames(), IsEmpty()) << "nothing is asked before the title key";
  h.ExpectScreenMatches("title_colour");

  h.AdvanceSeconds(5);
  EXPECT_THAT(h.frames(), IsEmpty()) << "the title waits for a key, however long";

  // Nothing was sent before the key, so the whole frame list can be compared, with times counted
  // from this moment.
  const Micros keyAt = h.Now();
  h.Press("f");  // a command letter, and still only the title key
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.frames(), ElementsAre(Frame(keyAt, "FE FE 08 02 03 FD"),
                                      Frame(keyAt + kAnsweredRead, "FE FE 08 02 04 FD")));
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
  // Position 33 of the string is screen column 34, where the mode item begins.
  EXPECT_EQ(h.Row(25).substr(33, 13), " MODE -> FM  ");
  EXPECT_THAT(h.Row(20), testing::Not(HasSubstr("FREQUENCY"))) << "the title key ran F";
  EXPECT_EQ(h.speaker().sounds().size(), 0u) << "the title key gives no click";
}

TEST(StartUp, MainScreenGolden) {
  Harness h;
  // The main screen shows the date and time, so the clock is set before the start to make the
  // picture the same on each run.
  h.clock().SetStart({2026, 12, 20, 9, 30, 0});
  h.Start();
  h.Press(" ");
  h.AdvanceSeconds(2);
  h.ExpectScreenMatches("main_colour");
}

TEST(StartUp, MonochromeDisplayLoadsTheMonochromeImages) {
  Harness h;
  // The third item, 0 here, selects the monochrome display. It must be written before the start,
  // which reads the settings.
  h.files().Put("R7000.PIF", " 1 , 2 , 0 , 1 , 3 \r\n");
  h.Start();
  EXPECT_FALSE(h.screen().colour());
  EXPECT_EQ(h.screen().pageCount(), 1);
  h.ExpectScreenMatches("title_mono");
  h.Press(" ");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.ScreenDump(), HasSubstr("VFO FREQ -> 145.525 MHz"));
}

TEST(StartUp, ClockOnRow19RunsAcrossMidnight) {
  Harness h;  // the virtual clock starts at 2026-12-20 23:59:50
  h.Start();
  h.Press(" ");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.Row(19).substr(59, 20), "12-20-2026  23:59:51");
  // AdvanceTo takes time since the clock's start, not a step: 9 s after 23:59:50 is 23:59:59, and
  // 10 s is midnight, when the date must change too.
  h.AdvanceTo(9'000'000);
  EXPECT_EQ(h.Row(19).substr(59, 20), "12-20-2026  23:59:59");
  h.AdvanceTo(10'000'000);
  EXPECT_EQ(h.Row(19).substr(59, 20), "12-21-2026  00:00:00");
  EXPECT_EQ(h.Attribute(19, 60), 0x07);
}

// One way to make the start-up fail. The arrange function runs on a fresh harness before Start,
// and subject need be just a part of the reported text.
struct FatalCase {
  const char* what;
  void (*arrange)(Harness&);
  ErrorCode code;
  const char* subject;
};

class StartUpFailure : public testing::TestWithParam<FatalCase> {};

TEST_P(StartUpFailure, StopsWithAReportNamingTheFileOrDevice) {
  Harness h;
  GetParam().arrange(h);
  h.Start();
  // A failure may come during Start or after the title key, so the key is pressed only if the
  // program is still running.
  if (h.running()) {
    h.Press(" ");
    h.AdvanceSeconds(1);
  }
  ASSERT_TRUE(h.fatalError().has_value()) << GetParam().what;
  EXPECT_EQ(h.fatalError()->code(), GetParam().code) << GetParam().what;
  EXPECT_THAT(h.fatalError()->subject(), HasSubstr(GetParam().subject)) << GetParam().what;
  EXPECT_FALSE(h.running());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, StartUpFailure,
    testing::Values(
        FatalCase{"no settings file", [](Harness& h) { h.files().Remove("R7000.PIF"); },
                  ErrorCode::FileNotFound, "R7000.PIF"},
        FatalCase{"four numbers only",
                  [](Harness& h) { h.files().Put("R7000.PIF", " 1 , 2 , 1 , 1 \r\n"); },
                  ErrorCode::InputPastEndOfFile, "R7000.PIF"},
        FatalCase{"an item that is not a number",
                  [](Harness& h) { h.files().Put("R7000.PIF", " 1 , two , 1 , 1 , 3 \r\n"); },
                  ErrorCode::IllegalFunctionCall, "R7000.PIF"},
        FatalCase{"receiver port 3",
                  [](Harness& h) { h.files().Put("R7000.PIF", " 3 , 2 , 1 , 1 , 3 \r\n"); },
                  ErrorCode::DeviceUnavailable, "COM3 in R7000.PIF, item 1"},
        FatalCase{"no such device", [](Harness& h) { h.ports().Detach(1); }, ErrorCode::DeviceFault,
                  "COM1"},
        FatalCase{"port held by another program",
                  [](Harness& h) { h.ports().FailOpen(1, ErrorCode::DeviceUnavailable); },
                  ErrorCode::DeviceUnavailable, "COM1"}),
    NamedByWhat());

// The receiver's port is judged by its value: only 1 and 2 name a port, and
// any other value stops the start-up before any device is opened.
TEST(StartUp, ReceiverPortIsJudgedByItsValue) {
  struct Case {
    const char* port;  // item 1 of R7000.PIF as it stands
    int com;           // 0: refused
  };
  // Equal values written differently, such as 1.0 and 02, are accepted. The refused ones would
  // pass a looser test: 12 and 21 contain valid digits, -1 has a valid size, and 1.2 and 1.5 would
  // round to 1 and 2.
  for (const Case& c : {Case{"1", 1}, Case{"2", 2}, Case{"1.0", 1}, Case{"02", 2}, Case{"3", 0},
                        Case{"0", 0}, Case{"11", 0}, Case{"21", 0}, Case{".1", 0}, Case{"12", 0},
                        Case{"1.2", 0}, Case{"-1", 0}, Case{"-2", 0}, Case{"1.5", 0}}) {
    Harness h;
    h.files().Put("R7000.PIF", std::string(" ") + c.port + " , 2 , 1 , 1 , 3 \r\n");
    h.Start();
    if (c.com == 0) {
      ASSERT_TRUE(h.fatalError().has_value()) << c.port;
      EXPECT_EQ(h.fatalError()->code(), ErrorCode::DeviceUnavailable) << c.port;
      // The report repeats the item as it was written, so .1 gives "COM.1 in R7000.PIF, item 1".
      EXPECT_EQ(h.fatalError()->subject(), std::string("COM") + c.port + " in R7000.PIF, item 1");
      // The refusal must come before any open, so that a bad setting touches no device.
      EXPECT_THAT(h.ports().opens(), IsEmpty()) << c.port;
      continue;
    }
    ASSERT_TRUE(h.running()) << c.port;
    h.Press(" ");
    h.AdvanceSeconds(1);
    // This loop also passes when nothing was opened; the frame checks after it prove that the
    // chosen port was really used.
    for (const PortOpen& open : h.ports().opens()) EXPECT_EQ(open.com, c.com) << c.port;
    ASSERT_FALSE(h.frames().empty()) << c.port;
    EXPECT_EQ(h.frames().front().com, c.com) << c.port << ": the status request's line";
  }
}

}  // namespace
}  // namespace civ::test
