/*
 * Drives the mode menu through a simulated session: M opens it, a mode key picks, and the checks
 * read the screen, the frames sent, the sounds and the receiver's own mode. One table of keys
 * serves the runs with and without status checking. Each run takes the clock time first, since
 * frames and sounds are judged from that moment on.
 */
#include <string>

#include "platform/key_codes.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

class ModeCommandTest : public CommandSession {};

struct ModeCase {
  const char* key;
  const char* frame;
  const char* shownMode;  // " MODE -> " and this, as the status line shows it
  std::vector<std::uint8_t> receiverMode;
};

// The bytes between 06 and FD are the ones the receiver must hold afterwards: n sends 06 05 02 and
// leaves {05, 02}. Letters stand in both cases where the menu must take either.
const ModeCase kModeCases[] = {
    {"a", "FE FE 08 02 06 02 FD", "AM", {0x02}},
    {"A", "FE FE 08 02 06 02 FD", "AM", {0x02}},
    {"F", "FE FE 08 02 06 05 FD", "FM", {0x05}},
    {"n", "FE FE 08 02 06 05 02 FD", "FMn", {0x05, 0x02}},
    {"N", "FE FE 08 02 06 05 02 FD", "FMn", {0x05, 0x02}},
    {"s", "FE FE 08 02 06 05 00 FD", "SSB", {0x05, 0x00}},
};

TEST_F(ModeCommandTest, ShowsTheMenuAndWaitsWithTheCursorOnRow25) {
  h.Press("m");
  EXPECT_EQ(h.RowText(19).substr(0, 59), "");
  EXPECT_EQ(h.RowText(20), "    (A)M         FM(n)");
  EXPECT_EQ(h.RowText(21), "");
  EXPECT_EQ(h.RowText(22), "    (F)M         (S)SB");
  EXPECT_EQ(h.RowText(23), "");
  EXPECT_EQ(h.RowText(24), "       SELECTION-?");
  EXPECT_EQ(h.RowText(25), "");
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 1}));
}

TEST_F(ModeCommandTest, EachModeKeySendsItsFrameThenReadsTheStatusBack) {
  for (const auto& c : kModeCases) {
    SCOPED_TRACE(c.key);
    const Micros t = h.Now();
    h.Press("M");
    h.Press(c.key);
    h.AdvanceSeconds(1);
    // Key presses take no simulated time, so the frame and both clicks carry t itself; the second
    // that follows lets the status exchange finish.
    Frames expected{Frame(t, c.frame)};
    Append(expected, StatusRequestAfter(expected.back()));
    EXPECT_EQ(h.FramesSince(t), expected);
    // The loop's click for M, then the menu's for the mode key.
    EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t), KeyClickAt(t)}));
    EXPECT_EQ(h.receiver().mode(), c.receiverMode);
    EXPECT_EQ(StatusLine().substr(33), std::string(" MODE -> ") + c.shownMode);
  }
}

TEST_F(ModeCommandTest, WithStatusCheckingDisabledSendsOnlyTheModeAndShowsIt) {
  DisableStatusChecking();
  for (const auto& c : kModeCases) {
    SCOPED_TRACE(c.key);
    const Micros t = h.Now();
    h.Press("M");
    h.Press(c.key);
    h.AdvanceSeconds(1);
    EXPECT_EQ(h.FramesSince(t), (Frames{Frame(t, c.frame)}));
    EXPECT_EQ(StatusLine().substr(33), std::string(" MODE -> ") + c.shownMode);
  }
}

TEST_F(ModeCommandTest, OtherKeysAreIgnoredSilentlyAndEnterLeavesWithoutAChange) {
  const Micros t = h.Now();
  h.Press("M");
  // The second m must not reopen the menu or click, which is why one click is expected for the
  // whole run.
  const Key ignored[] = {Key{keys::kEscape}, "7", " ", "x", "m", Key{keys::kTab},
                         keys::Extended(keys::kUp), keys::Extended(keys::kF1),
                         // An extended key whose scan code is a mode letter's code.
                         keys::Extended('A')};
  for (const Key& key : ignored) {
    h.Press(key);
    EXPECT_EQ(h.RowText(24), "       SELECTION-?");
  }
  h.AdvanceSeconds(5);
  EXPECT_EQ(h.RowText(20), "    (A)M         FM(n)");
  h.Press("\r");
  h.AdvanceSeconds(1);
  EXPECT_TRUE(h.FramesSince(t).empty());
  EXPECT_EQ(h.SoundsSince(t), (Sounds{KeyClickAt(t)}));
  EXPECT_EQ(StatusLine(), " VFO FREQ -> 145.525 MHz          MODE -> FM");
}

}  // namespace
}  // namespace civ::test
