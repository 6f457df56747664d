// F: the prompt, its bounds, what goes on the line and what is shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// At the F prompt.
class FrequencyCommand : public CommandSession {
 protected:
  void SetUp() override {
    // The base set-up must come first, since F means something only at the command loop. The start
    // time is taken after the prompt is up, so earlier traffic stays out of the checks.
    CommandSession::SetUp();
    h.Press("F");
    h.AdvanceSeconds(0.1);
    start = h.Now();
  }
  Micros start = 0;
};

TEST_F(FrequencyCommand, PromptsOnRow20) {
  EXPECT_EQ(h.Row(19), std::string(80, ' '));
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?");
  // The prompt has 16 characters, so typing begins after one blank.
  EXPECT_EQ(h.Cursor(), (CursorPosition{20, 18}));
}

TEST_F(FrequencyCommand, TunesAndShowsTheFrequencyTheReceiverReports) {
  h.Type("146.52\r");
  h.AdvanceSeconds(1);
  // The frequency travels as pairs of decimal digits, lowest pair first: 146.52 MHz is 0146520000
  // Hz, sent as 00 00 52 46 01. The set frame has 11 bytes, and the read-back waits for all of
  // them to cross the line.
  EXPECT_THAT(h.FramesSince(start),
              ElementsAre(Frame(start, "FE FE 08 02 05 00 00 52 46 01 FD"),
                          Frame(start + 11 * kByteTime, "FE FE 08 02 03 FD"),
                          Frame(start + 11 * kByteTime + kAnsweredRead, "FE FE 08 02 04 FD")));
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 146.52 MHz ");
}

TEST_F(FrequencyCommand, ShowsTheReadBackNotTheTypedText) {
  h.receiver().SetCondition(sim::ReceiverModel::Condition::PoweredOff);
  // The typed value is valid, but a receiver that is off answers no read-back, so the panel must
  // show NONE.
  h.Type("146.52\r");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.Row(25).substr(0, 18), " VFO FREQ -> NONE ");
}

TEST_F(FrequencyCommand, KeepsSevenSignificantDigits) {
  h.Type("146.51234\r");
  h.AdvanceSeconds(1);
  ASSERT_FALSE(h.FramesSince(start).empty());
  // The eighth digit is dropped: 146.51234 becomes 146.5123 MHz, or 0146512300 Hz, sent as 00 23
  // 51 46 01.
  EXPECT_EQ(h.FramesSince(start).front(), Frame(start, "FE FE 08 02 05 00 23 51 46 01 FD"));
  EXPECT_EQ(h.Row(25).substr(0, 26), " VFO FREQ -> 146.5123 MHz ");
}

TEST_F(FrequencyCommand, EmptyLineLeavesWithoutAFrame) {
  h.Type("\r");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(start), IsEmpty());
  EXPECT_EQ(h.Row(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
}

struct Bound {
  const char* typed;
  const char* frame;  // nullptr: refused
};

class FrequencyBounds : public FrequencyCommand, public testing::WithParamInterface<Bound> {};

// Both ends are accepted. The refused neighbours 24.99999 and 999.9991 have seven digits, so they
// keep their full value and are not rounded onto a bound.
TEST_P(FrequencyBounds, AcceptsTwentyFiveTo999999) {
  h.Type(std::string(GetParam().typed) + "\r");
  h.AdvanceSeconds(1);
  if (GetParam().frame != nullptr) {
    ASSERT_FALSE(h.FramesSince(start).empty()) << GetParam().typed;
    EXPECT_EQ(h.FramesSince(start).front(), Frame(start, GetParam().frame));
    return;
  }
  EXPECT_THAT(h.FramesSince(start), IsEmpty()) << GetParam().typed;
  EXPECT_THAT(h.SoundsSince(start), ElementsAre(Sound{start, 50, 5, false})) << GetParam().typed;
  // A number out of range buzzes and clears the window, so the prompt is back on row 20 with
  // nothing below it.
  EXPECT_EQ(h.RowText(20), "FREQUENCY (MHz)?")
      << "the window is cleared and the prompt asked again";
  EXPECT_EQ(h.RowText(21), "");
}

INSTANTIATE_TEST_SUITE_P(Values, FrequencyBounds,
                         testing::Values(Bound{"25", "FE FE 08 02 05 00 00 00 25 00 FD"},
                                         Bound{"999.999", "FE FE 08 02 05 00 90 99 99 09 FD"},
                                         Bound{"  145.5  ", "FE FE 08 02 05 00 00 50 45 01 FD"},
                                         Bound{"24.99999", nullptr}, Bound{"999.9991", nullptr},
                                         Bound{"1000", nullptr}, Bound{"-146", nullptr}),
                         [](const auto& info) { return CaseName(info.param.typed); });

TEST_F(FrequencyCommand, TextThatIsNotANumberIsRedoneFromStart) {
  h.Type("146,52\r");
  h.AdvanceSeconds(0.5);
  // Text that is no number takes another path: no buzz and no clearing, with the message and a new
  // prompt written below the first.
  EXPECT_EQ(h.RowText(21), "Redo from start");
  EXPECT_EQ(h.RowText(22), "FREQUENCY (MHz)?");
  EXPECT_THAT(h.SoundsSince(start), IsEmpty());
  h.Type("146.52\r");
  h.AdvanceSeconds(1);
  // The second attempt is complete: one set frame and the two reads after it.
  EXPECT_EQ(h.FramesSince(start).size(), 3u);
}

}  // namespace
}  // namespace civ::test
