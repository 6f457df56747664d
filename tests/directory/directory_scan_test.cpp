// S at the directory menu: the scan through the entries, its line on row 25,
// the dwell, the hold and the way out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "directory/directory_session.h"
#include "support/command_session.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A scan delay of 0.5 s, the shortest the options command sets.
constexpr std::string_view kHalfSecondDelay = " 1 , 2 , 1 , 1 , .5 \r\n";
constexpr Micros kDelay = 500'000;
// An entry with a frequency: its two frames 0.2 s apart, then the dwell.
constexpr Micros kTunedEntry = kFrameSpacingTime + kDelay;

constexpr std::string_view kThreeStations =
    " 3 \r\n2M CALLING,145.5,FM\r\nJFK ATIS,128.725,AM\r\nISS VOICE,145.8,FMN\r\n";

const char* const kStationFrames[][2] = {
    {"FE FE 08 02 05 00 00 50 45 01 FD", "FE FE 08 02 06 05 FD"},
    {"FE FE 08 02 05 00 50 72 28 01 FD", "FE FE 08 02 06 02 FD"},
    {"FE FE 08 02 05 00 00 80 45 01 FD", "FE FE 08 02 06 05 02 FD"},
};

// The frames of kThreeStations' entry n (1 to 3) tuned at `at`.
Frames StationFrames(Micros at, int n) {
  return {Frame(at, kStationFrames[n - 1][0]),
          Frame(at + kFrameSpacingTime, kStationFrames[n - 1][1])};
}

// Row 25 built from texts placed at their columns, later ones over earlier
// ones, cut at column 80, without the trailing blanks.
std::string Placed(std::initializer_list<std::pair<int, std::string_view>> pieces) {
  std::string row(80, ' ');
  for (const auto& [column, text] : pieces)
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  row.resize(80);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

constexpr std::string_view kKeysHint = "(S-START/STOP;  X-EXIT)";

class DirectoryScan : public DirectorySession {
 protected:
  // The scan started from the menu at the moment returned.
  Micros StartScan(std::string_view directory, std::string_view settings = kHalfSecondDelay) {
    StartWith(directory, settings);
    OpenDirectory();
    const Micros t = h.Now();
    soundsBefore = h.sounds().size();
    Answer("s");
    return t;
  }
  void ExpectMenu() { EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt); }
  // The sounds from S at the menu on.
  Sounds ScanSounds() const { return SoundsFrom(soundsBefore); }

  std::size_t soundsBefore = 0;
};

TEST_F(DirectoryScan, TunesToEachEntryInTurnAndStartsAgainAfterTheLast) {
  const Micros t = StartScan(kThreeStations);
  h.Advance(kFrameSpacingTime + 1);
  EXPECT_EQ(
      h.RowText(25),
      Placed({{1, " 1 -> 2M CALLING"}, {28, " - 145.5 MHz "}, {44, "- FM"}, {55, kKeysHint}}));
  // Keys other than S and X are taken and dropped without a sound.
  h.Type("q\r7");
  h.AdvanceTo(t + 4 * kTunedEntry - 1);
  Frames expected;
  for (int k = 0; k < 4; ++k) Append(expected, StationFrames(t + k * kTunedEntry, k % 3 + 1));
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_EQ(h.RowText(25).substr(0, 16), " 1 -> 2M CALLING");
  EXPECT_EQ(ScanSounds(), (Sounds{KeyClickAt(t)})) << "the menu's click only";
  EXPECT_EQ(FirstShown(), 1);

  // X leaves at once; the receiver stays on entry 1, no memory touched.
  const Micros x = h.Now();
  h.Press("x");
  h.AdvanceSeconds(5);
  EXPECT_THAT(h.FramesSince(x), IsEmpty());
  EXPECT_EQ(h.receiver().hertz(), 145'500'000u);
  EXPECT_EQ(h.receiver().selectedChannel(), 1) << "as it was at the start";
  EXPECT_EQ(h.SoundsSince(x), (Sounds{KeyClickAt(x)}));
  ExpectMenu();
}

TEST_F(DirectoryScan, LineCutsTheNameAndAnEmptySlotIsHeldWithoutFrames) {
  const Micros t = StartScan(
      " 3 \r\nABCDEFGHIJKLMNOPQRSTUVWXYZ,145.5,FM\r\n,,\r\n"
      // A hand-made mode text past the row's end, which must not scroll the page.
      "HAND MADE,145.5,FM WIDE AND ALSO MUCH TOO LONG FOR ANY LINE\r\n");
  const std::string row22 = h.Row(22);
  h.Advance(kFrameSpacingTime);
  EXPECT_EQ(
      h.RowText(25),
      Placed(
          {{1, " 1 -> ABCDEFGHIJKLMNOPQ"}, {28, " - 145.5 MHz "}, {44, "- FM"}, {55, kKeysHint}}));
  h.AdvanceTo(t + kTunedEntry);
  EXPECT_EQ(h.RowText(25), Placed({{1, " 2 -> "}, {28, " -  MHz "}, {44, "- "}, {55, kKeysHint}}));
  h.AdvanceTo(t + kTunedEntry + kDelay + kFrameSpacingTime);
  EXPECT_EQ(h.RowText(25), Placed({{1, " 3 -> HAND MADE"},
                                   {28, " - 145.5 MHz "},
                                   {44, "- FM WIDE AND ALSO MUCH TOO LONG FOR ANY LINE"},
                                   {55, kKeysHint}})
                               .substr(0, 80));
  EXPECT_EQ(h.Row(22), row22) << "the page stays where it is";
  h.AdvanceTo(t + 2 * kTunedEntry + kDelay + 1);
  // The empty slot: nothing sent, held 0.5 s. The hand-made mode: no mode frame.
  EXPECT_THAT(h.FramesSince(t),
              ElementsAre(Frame(t, kStationFrames[0][0]), Frame(t + 200'000, kStationFrames[0][1]),
                          Frame(t + kTunedEntry + kDelay, kStationFrames[0][0]),
                          Frame(t + 2 * kTunedEntry + kDelay, kStationFrames[0][0])));
}

struct HoldCase {
  const char* name;
  const char* holdKey;
  Micros pressedAt;   // after the scan began, during entry 1's dwell
  Micros releasedAt;  // the key that ends the hold
  Micros entry2At;
};

class ScanHold : public DirectoryScan, public testing::WithParamInterface<HoldCase> {};

// The dwell's start stands through a hold: a short one costs nothing, after
// a long one the next entry comes at once.
TEST_P(ScanHold, AnyKeyResumesTheDwellWhereItStood) {
  const HoldCase& hold = GetParam();
  const Micros t = StartScan(kThreeStations);
  h.PressAt(t + hold.pressedAt, hold.holdKey);
  h.PressAt(t + hold.releasedAt, "a");
  h.AdvanceTo(t + hold.entry2At + 1);
  Frames expected = StationFrames(t, 1);
  expected.push_back(StationFrames(t + hold.entry2At, 2).front());
  EXPECT_EQ(h.FramesSince(t), expected);
  EXPECT_EQ(h.SoundsSince(t + 1),
            (Sounds{KeyClickAt(t + hold.pressedAt), KeyClickAt(t + hold.releasedAt)}));
}

// The scan line stands as it was while the scan is held: nothing marks the
// hold.
TEST_F(DirectoryScan, HoldLeavesTheScanLineAsItStands) {
  const Micros t = StartScan(kThreeStations);
  h.AdvanceTo(t + 300'000);
  const std::string running = h.RowText(25);
  EXPECT_EQ(
      running,
      Placed({{1, " 1 -> 2M CALLING"}, {28, " - 145.5 MHz "}, {44, "- FM"}, {55, kKeysHint}}));
  h.Press("s");
  h.AdvanceSeconds(5);
  EXPECT_EQ(h.RowText(25), running);
  h.ExpectScreenMatches("directory_scan_held");
  h.Press("a");
  EXPECT_EQ(h.RowText(25), running);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ScanHold,
    testing::Values(HoldCase{"ShortHoldKeepsTheDwell", "s", 300'000, 400'000, kTunedEntry},
                    HoldCase{"LongHoldMovesOnAtOnce", "S", 300'000, 3'000'000, 3'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
  const char* name;
  std::vector<const char*> keys;  // pressed 0.1 s apart from 0.3 s into entry 1
  int clicks;
};

class ScanLeave : public DirectoryScan, public testing::WithParamInterface<LeaveCase> {};

TEST_P(ScanLeave, XLeavesRunningOrHeld) {
  const Micros t = StartScan(kThreeStations);
  Micros at = t + 300'000;
  for (const char* key : GetParam().keys) h.PressAt(at += 100'000, key);
  h.AdvanceSeconds(5);
  EXPECT_EQ(h.FramesSince(t), StationFrames(t, 1));
  Sounds clicks;
  at = t + 300'000;
  for (std::size_t k = 0; k < GetParam().keys.size(); ++k)
    clicks.push_back(KeyClickAt(at += 100'000));
  clicks.push_back(clicks.back());  // X while held clicks twice
  clicks.resize(static_cast<std::size_t>(GetParam().clicks));
  EXPECT_EQ(h.SoundsSince(t + 1), clicks);
  ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(Keys, ScanLeave,
                         testing::Values(LeaveCase{"CapitalXRunning", {"X"}, 1},
                                         LeaveCase{"SmallXRunning", {"x"}, 1},
                                         LeaveCase{"SmallXHeld", {"s", "x"}, 3},
                                         LeaveCase{"CapitalXHeld", {"S", "X"}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectoryScan, EmptyDirectoryBuzzesAndShowsTheMenu) {
  const Micros t = StartScan(" 0 \r\n");
  h.AdvanceSeconds(5);
  EXPECT_THAT(h.FramesSince(t), IsEmpty());
  EXPECT_EQ(ScanSounds(), (Sounds{KeyClickAt(t), ErrorBuzzAt(t)}));
  ExpectMenu();
}

// The shortest delay the options write: slots with nothing to send dwell
// as long as the others, so the scan never spins, and the keys are read
// every entry.
TEST_F(DirectoryScan, ShortestDelayDwellsOnEverySlotAndReadsTheKeys) {
  const Micros t = StartScan(" 2 \r\n,,\r\nONE,145.5,FM\r\n", " 1 , 2 , 1 , 1 , .5 \r\n");
  const Micros tick = SecondsToMicros(0.5);
  h.AdvanceTo(t + tick + kFrameSpacingTime);
  EXPECT_EQ(h.RowText(25).substr(0, 9), " 2 -> ONE");
  h.AdvanceTo(t + 2 * tick + kFrameSpacingTime);
  EXPECT_EQ(h.RowText(25).substr(0, 6), " 1 -> ");
  h.Press("x");
  h.AdvanceSeconds(2);
  EXPECT_EQ(h.FramesSince(t), StationFrames(t + tick, 1));
  ExpectMenu();
}

struct DelayCase {
  const char* name;
  const char* delay;  // item 5 of a hand-made R7000.PIF
  Micros dwell;       // kForever: waits for a key
};

class ScanDelayAsItStands : public DirectoryScan, public testing::WithParamInterface<DelayCase> {};

// A delay the options never write runs as it stands: below a clock tick the
// dwell lasts one tick, so even slots with nothing to send never make the
// scan spin and the keys are read every entry; a delay beyond what the clock
// counts holds the entry until a key.
TEST_P(ScanDelayAsItStands, DwellsAtLeastATickAndReadsTheKeys) {
  const DelayCase& c = GetParam();
  const Micros t = StartScan(" 2 \r\n,,\r\nONE,145.5,FM\r\n",
                             std::string(" 1 , 2 , 1 , 1 , ") + c.delay + " \r\n");
  if (c.dwell == kForever) {
    h.AdvanceSeconds(3600);
    EXPECT_EQ(h.RowText(25).substr(0, 6), " 1 -> ");
    EXPECT_THAT(h.FramesSince(t), IsEmpty());
  } else {
    h.AdvanceTo(t + c.dwell + kFrameSpacingTime);
    EXPECT_EQ(h.RowText(25).substr(0, 9), " 2 -> ONE");
    h.AdvanceTo(t + 2 * c.dwell + kFrameSpacingTime);
    EXPECT_EQ(h.RowText(25).substr(0, 6), " 1 -> ");
    EXPECT_EQ(h.FramesSince(t), StationFrames(t + c.dwell, 1));
  }
  h.Press("x");
  h.AdvanceSeconds(2);
  ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(Delays, ScanDelayAsItStands,
                         testing::Values(DelayCase{"Nothing", "0", SecondsToMicros(1 / 18.2)},
                                         DelayCase{"Negative", "-3", SecondsToMicros(1 / 18.2)},
                                         DelayCase{"Twenty", "20", 20'000'000},
                                         DelayCase{"BeyondTheClock", "99999999999", kForever}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace civ::test
