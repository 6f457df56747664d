// The terminal link on the second port as the operator and the device on it
// see it: keys shown and sent as they are, received bytes shown in the text
// window, ESC giving the line back to the receiver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "support/harness.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::HasSubstr;

// What a status request puts on the receiver's line when it starts at the given time: two reads,
// the second one sent kAnsweredRead after the first, once that has been answered.
std::vector<PortWrite> StatusRequestFrames(Micros at) {
  return {Frame(at, "FE FE 08 02 03 FD"), Frame(at + kAnsweredRead, "FE FE 08 02 04 FD")};
}

// Runs the whole program in a harness with the receiver on COM1 and a scripted device on COM2. A
// test calls StartAtCommandLoop once, then StartTerminal or its own press of B, and from there
// feeds keys and arrivals and looks at the screen, the sounds and the write log.
class TerminalLinkTest : public testing::Test {
 protected:
  // The command loop on the main screen; COM2 a device whose bytes the test
  // scripts.
  void StartAtCommandLoop(std::string_view settings = kDefaultSettings) {
    // The settings and the device must be in place before Start, so that the program reads these
    // settings and finds COM2 present. The script is empty at first; arrivals are added as a test
    // goes on.
    h.files().Put("R7000.PIF", std::string(settings));
    h.ports().AttachScript(2);
    h.Start();
    h.Press("x");
    // Two seconds leave room for the status request that the first key sets off, so that its
    // frames lie before a test's own starting time.
    h.AdvanceSeconds(2);
    // Rows 1 to 18 as the main screen shows them, kept for ExpectImageUntouched. They are
    // appended, so a second call in one test would leave the old rows in front.
    for (int row = 1; row <= 18; ++row) image.push_back(h.Row(row));
  }

  // B, and a moment for it to settle.
  void StartTerminal() {
    h.Press("b");
    h.AdvanceSeconds(1);
  }

  // Delivers the whole text at the present moment, without line-rate spacing, and then lets 0.1 s
  // pass for the controller to show it.
  void Arrive(std::string_view text) {
    h.ports().AddArrival(2, h.Now(), BytesOf(text));
    h.AdvanceSeconds(0.1);
  }

  // The log holds the writes of both ports; this picks out one port's, from the given time on.
  std::vector<PortWrite> WritesOn(int com, Micros since = 0) const {
    std::vector<PortWrite> on;
    for (const PortWrite& write : h.FramesSince(since))
      if (write.com == com) on.push_back(write);
    return on;
  }

  // Compares the rows above the text window with those recorded at the command loop; row 1 is at
  // index 0.
  void ExpectImageUntouched() const {
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(h.Row(row), image[row - 1]) << "row " << row;
  }

  Harness h;
  std::vector<std::string> image;
};

TEST_F(TerminalLinkTest, HandsTheLineToTheTerminalPortAndSaysHowToReturn) {
  StartAtCommandLoop();
  const Micros t = h.Now();
  h.Press("b");
  EXPECT_FALSE(h.ports().IsOpen(1));
  EXPECT_TRUE(h.ports().IsOpen(2));
  // The terminal port is opened at the very time of the key press.
  EXPECT_EQ(h.ports().opens().back().at, t);
  EXPECT_EQ(h.RowText(19), "");
  EXPECT_EQ(h.RowText(20), "<ESC> TO RETURN");
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(h.RowText(row), "") << row;
  EXPECT_EQ(h.Cursor(), (CursorPosition{21, 1}));
  h.AdvanceSeconds(5);
  // Five seconds pass without a frame on either line and without the panel on row 25, so no status
  // check runs during the link.
  EXPECT_EQ(h.RowText(25), "") << "the status panel is not drawn while the link lasts";
  EXPECT_TRUE(h.FramesSince(t).empty());
  ExpectImageUntouched();
}

TEST_F(TerminalLinkTest, ALetterThenEnterIsShownAndSentAsItIs) {
  StartAtCommandLoop();
  StartTerminal();
  const Micros t = h.Now();
  h.Press("A");
  h.Press("\r");
  // Each key goes out at once as a write of its own. Return is sent as a lone 0D, and on the
  // screen it moves the cursor to the start of the next row.
  EXPECT_EQ(WritesOn(2), (std::vector<PortWrite>{Frame(t, "41", 2), Frame(t, "0D", 2)}));
  EXPECT_EQ(h.RowText(21), "A");
  EXPECT_EQ(h.Cursor(), (CursorPosition{22, 1}));
  EXPECT_TRUE(h.SoundsSince(t).empty()) << "typed keys do not click";
}

// One key with the bytes it must send, the cells it must leave behind and the column the cursor
// must end in.
struct KeyCase {
  Key key;
  const char* sent;
  std::vector<std::uint8_t> shown;  // the cells from row 21, column 1
  int cursorColumn;
};

TEST_F(TerminalLinkTest, KeysSendWhatThePcKeyboardGivesAndShowItAsGlyphs) {
  // An extended key sends a zero byte and its scan code, and both take a cell, so the cursor ends
  // in column 3. Control codes such as 08 and 1A are drawn as one glyph. Tab is the exception: it
  // leaves column 1 blank and jumps to column 9.
  const KeyCase cases[] = {
      {keys::Extended(keys::kUp), "00 48", {0x00, 0x48}, 3},
      {keys::Extended(keys::kLeft), "00 4B", {0x00, 0x4B}, 3},
      {keys::Extended(keys::kF1), "00 3B", {0x00, 0x3B}, 3},
      {keys::Extended(keys::kF1 + 9), "00 44", {0x00, 0x44}, 3},
      {keys::Extended(keys::kF12), "00 86", {0x00, 0x86}, 3},
      {keys::Extended(keys::kDelete), "00 53", {0x00, 0x53}, 3},
      {Key{keys::kBackspace}, "08", {0x08}, 2},
      {Key{keys::kTab}, "09", {' '}, 9},
      {Key{'\x01'}, "01", {0x01}, 2},
      {Key{'\x1A'}, "1A", {0x1A}, 2},
      {"\x9B", "9B", {0x9B}, 2},
  };
  StartAtCommandLoop();
  StartTerminal();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.sent);
    h.Press(Key{'\x0C'});  // clears the window: each case starts at row 19
    // Counted after the form feed, so that nothing it sent is taken for output of the key under
    // test.
    const std::size_t before = h.frames().size();
    h.Press(c.key);
    const std::vector<PortWrite> sent(h.frames().begin() + static_cast<std::ptrdiff_t>(before),
                                      h.frames().end());
    EXPECT_EQ(sent, (std::vector<PortWrite>{Frame(h.Now(), c.sent, 2)}));
    // The form feed has put the cursor at row 19, column 1, so the key's cells are looked for
    // there.
    for (std::size_t k = 0; k < c.shown.size(); ++k)
      EXPECT_EQ(h.screen().CharAt(19, static_cast<int>(k) + 1), c.shown[k]) << k;
    EXPECT_EQ(h.Cursor(), (CursorPosition{19, c.cursorColumn}));
  }
}

TEST_F(TerminalLinkTest, ReceivedLinesEndedByReturnAndLineFeedLeaveAnEmptyRow) {
  StartAtCommandLoop();
  StartTerminal();
  // Return already starts a new row and the line feed adds another. HELLO on row 21 is therefore
  // followed by an empty row 22, WORLD lands on 23, and the cursor ends on 25.
  Arrive("cmd:HELLO\r\nWORLD\r\n");
  EXPECT_EQ(h.RowText(21), "cmd:HELLO");
  EXPECT_EQ(h.RowText(22), "");
  EXPECT_EQ(h.RowText(23), "WORLD");
  EXPECT_EQ(h.RowText(24), "");
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 1}));
}

TEST_F(TerminalLinkTest, MoreThanFiveRowsScrollTheWindowAndNeverTheRowsAboveIt) {
  StartAtCommandLoop();
  StartTerminal();
  // The digits fill rows 21 to 25, and the return after "5" scrolls the window by one. That moves
  // the notice from row 20 to 19 and "5" to 24; the return after "6" then pushes the notice out.
  Arrive("1\r2\r3\r4\r5\r");
  EXPECT_EQ(h.RowText(19), "<ESC> TO RETURN");
  EXPECT_EQ(h.RowText(24), "5");
  Arrive("6\r");
  EXPECT_EQ(h.RowText(19), "1") << "the notice has scrolled away";
  EXPECT_EQ(h.RowText(24), "6");
  EXPECT_EQ(h.RowText(25), "");
  // 2010 characters are 25 full rows of 80 and ten more. That scrolls the window many times over
  // and leaves a full row 24 and ten characters on row 25.
  Arrive(std::string(2010, 'x'));
  EXPECT_EQ(h.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(h.RowText(25), std::string(10, 'x'));
  ExpectImageUntouched();
}

TEST_F(TerminalLinkTest, EscapeSequencesFromTheLineAreDrawnAsGlyphs) {
  StartAtCommandLoop();
  StartTerminal();
  const Micros t = h.Now();
  // A window title with a bell, a clear screen and a cursor home.
  h.ports().AddArrival(2, t, Hex("1B 5D 30 3B 54 07 1B 5B 32 4A 1B 5B 48 9B 32 4A"));
  h.AdvanceSeconds(0.1);
  // Sixteen bytes arrive, but the bell takes no cell, so fifteen are drawn and the cursor stands
  // in column 16. The literal is split after \x9B because the 2 that follows would otherwise be
  // read as part of the hex escape.
  EXPECT_EQ(h.Row(21).substr(0, 15),
            "\x1B]0;T\x1B[2J\x1B[H\x9B"
            "2J");
  EXPECT_EQ(h.Cursor(), (CursorPosition{21, 16}));
  EXPECT_EQ(h.SoundsSince(t), (std::vector<Sound>{BellAt(t)}));
  ExpectImageUntouched();
}

TEST_F(TerminalLinkTest, ABurstOfBellsRingsOnce) {
  StartAtCommandLoop();
  StartTerminal();
  const Micros t = h.Now();
  h.ports().AddArrival(2, t, Hex("07 07 07 41 07"));
  h.ports().AddArrival(2, t + 50'000, Hex("07"));
  h.ports().AddArrival(2, t + 300'000, Hex("07"));
  h.AdvanceSeconds(0.5);
  // The four bells at t ring once, and the one 50 ms later is still too close to that ring. The
  // one at 300 ms is far enough away to ring again.
  EXPECT_EQ(h.SoundsSince(t), (std::vector<Sound>{BellAt(t), BellAt(t + 300'000)}));
  EXPECT_EQ(h.RowText(21), "A") << "a bell writes nothing";
}

TEST_F(TerminalLinkTest, ABellFloodRingsFourTimesASecond) {
  StartAtCommandLoop();
  StartTerminal();
  const Micros t = h.Now();
  // A hundred bells a second for 13 seconds, each on its own.
  for (Micros at = t; at < t + 13'000'000; at += 10'000) h.ports().AddArrival(2, at, Hex("07"));
  h.AdvanceSeconds(14);
  std::vector<Sound> rung;
  // A ring is due every 250 ms, the first at t itself: 52 rings in 13 seconds out of 1300 bells
  // received.
  for (Micros at = t; at < t + 13'000'000; at += 250'000) rung.push_back(BellAt(at));
  EXPECT_EQ(h.SoundsSince(t), rung);
}

TEST_F(TerminalLinkTest, EscapeEndsTheLinkAtOnceDuringAFloodAndIsNeverSent) {
  StartAtCommandLoop();
  StartTerminal();
  const Micros floodStart = h.Now();
  // 100 kB a second, far above the line rate, for ten seconds.
  for (Micros at = floodStart; at < floodStart + 10'000'000; at += 10'000)
    h.ports().AddArrival(2, at, Bytes(1000, 'z'));
  h.Type("ok");
  h.AdvanceSeconds(0.5);
  // Makes sure that the flood is being shown, and so is in full progress, when ESC is pressed.
  EXPECT_EQ(h.screen().CharAt(25, 1), 'z');
  const Micros escAt = h.Now();
  h.Press("\x1B");
  EXPECT_FALSE(h.ports().IsOpen(2));
  EXPECT_TRUE(h.ports().IsOpen(1));
  EXPECT_EQ(h.ports().opens().back().at, escAt) << "the status request reopened the receiver";
  h.AdvanceSeconds(1);
  const auto sent = WritesOn(2);
  // The two typed letters are all that COM2 was ever sent; ESC would show up here as 1B.
  EXPECT_EQ(sent, (std::vector<PortWrite>{Frame(floodStart, "6F", 2), Frame(floodStart, "6B", 2)}));
  EXPECT_EQ(WritesOn(1, escAt), StatusRequestFrames(escAt));
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz"));
  // The window is cleared on the way out, so no flood character is left above the status row.
  for (int row = 19; row <= 24; ++row)
    EXPECT_EQ(h.Row(row).find('z'), std::string::npos) << "row " << row;
}

TEST_F(TerminalLinkTest, WithStatusCheckingOffEscapeStillGivesTheLineBackToTheReceiver) {
  StartAtCommandLoop();
  h.Press("#");
  StartTerminal();
  h.Press("\x1B");
  // Time has not moved since ESC, so a status request sent by it would be among the frames checked
  // below. With checking switched off by #, the tuning frame must be the single one.
  const Micros t = h.Now();
  h.Type("f146.52\r");
  h.AdvanceSeconds(1);
  // The frequency goes out lowest digit pair first: 146'520'000 Hz becomes 00 00 52 46 01.
  EXPECT_EQ(h.FramesSince(t),
            (std::vector<PortWrite>{Frame(t, "FE FE 08 02 05 00 00 52 46 01 FD")}));
  EXPECT_EQ(h.receiver().hertz(), 146'520'000u);
}

TEST_F(TerminalLinkTest, TheSamePortForTerminalAndReceiverTalksOnTheReceiversLine) {
  // The second number is the terminal port, here COM1 like the receiver's.
  StartAtCommandLoop(" 1 , 1 , 1 , 1 , 3 \r\n");
  StartTerminal();
  EXPECT_TRUE(h.ports().IsOpen(1));
  EXPECT_FALSE(h.ports().IsOpen(2));
  const Micros t = h.Now();
  h.Press("A");
  h.AdvanceSeconds(0.1);
  EXPECT_EQ(h.FramesSince(t), (std::vector<PortWrite>{Frame(t, "41", 1)}));
  EXPECT_EQ(h.RowText(21), "AA") << "the typed A, then the receiver's echo of it";
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz"));
}

TEST_F(TerminalLinkTest, ADeviceIoErrorOnTheTerminalPortEndsTheLinkLikeEscape) {
  StartAtCommandLoop();
  StartTerminal();
  Arrive("partial");
  // The device goes in the middle of an idle wait, 0.3 s from now. The buzz and the first status
  // frame must carry exactly that time, not that of a later key or poll.
  const Micros gone = h.Now() + 300'000;
  h.ports().VanishAt(2, gone);
  h.AdvanceSeconds(1);
  EXPECT_FALSE(h.ports().IsOpen(2));
  EXPECT_TRUE(h.ports().IsOpen(1));
  EXPECT_EQ(h.SoundsSince(gone), (std::vector<Sound>{ErrorBuzzAt(gone)}));
  EXPECT_EQ(WritesOn(1, gone), StatusRequestFrames(gone));
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz"));
  EXPECT_EQ(h.RowText(20), "") << "no message";

  // A key typed into a link whose device has gone ends it the same way.
  h.ports().Reappear(2);
  StartTerminal();
  // This time the device is gone at the moment of the key. The letter must not appear in COM2's
  // log, and the link ends with the same buzz and status request.
  h.ports().VanishAt(2, h.Now());
  const Micros typed = h.Now();
  h.Press("q");
  h.AdvanceSeconds(1);
  EXPECT_TRUE(WritesOn(2, typed).empty());
  EXPECT_EQ(h.SoundsSince(typed), (std::vector<Sound>{ErrorBuzzAt(typed)}));
  EXPECT_EQ(WritesOn(1, typed), StatusRequestFrames(typed));
}

TEST_F(TerminalLinkTest, AFailedOpenOfTheTerminalPortIsToldAndTriedAgain) {
  StartAtCommandLoop();
  // Just one open fails, so ENTER at the prompt, which tries the open again, succeeds and brings
  // up the usual link screen.
  h.ports().FailOpen(2, ErrorCode::DeviceFault, 1);
  h.Press("b");
  EXPECT_EQ(h.RowText(19), "Device not ready. Fix and press ENTER");
  EXPECT_FALSE(h.ports().IsOpen(1)) << "the receiver's line stays handed over";
  h.Press("\r");
  EXPECT_TRUE(h.ports().IsOpen(2));
  EXPECT_EQ(h.RowText(19), "");
  EXPECT_EQ(h.RowText(20), "<ESC> TO RETURN");
  EXPECT_EQ(h.Cursor(), (CursorPosition{21, 1}));
}

TEST_F(TerminalLinkTest, EscapeAtTheRecoveryPromptGivesUpTheLinkAndReturnsToTheReceiver) {
  StartAtCommandLoop();
  // Unlike the single injected failure, a detached device stays away, so ESC is the way out here.
  h.ports().Detach(2);
  h.Press("b");
  EXPECT_EQ(h.RowText(19), "Device not ready. Fix and press ENTER");
  const Micros t = h.Now();
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  EXPECT_TRUE(h.ports().IsOpen(1));
  // Counted from just before ESC, the receiver's line carries the status request and nothing else,
  // which shows that it was reopened and is in use.
  EXPECT_EQ(WritesOn(1, t), StatusRequestFrames(t));
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz"));
}

// Runs the link tests' fixture once for each terminal port value, given as the text that goes into
// the settings.
class UnnamedTerminalPort : public TerminalLinkTest,
                            public testing::WithParamInterface<const char*> {};

// A hand-made terminal port is read as it stands and judged by its value
// when B opens it: only 1 and 2 name a port, any other is "Device
// unavailable" at the recovery, which ESC leaves for the receiver's line.
TEST_P(UnnamedTerminalPort, IsUnavailableWhenBOpensIt) {
  StartAtCommandLoop(std::string(" 1 , ") + GetParam() + " , 1 , 1 , 3 \r\n");
  const Micros t = h.Now();
  h.Press("b");
  // An unavailable port is reported by its error number, 68, while a device fault gives the
  // "Device not ready" text seen in the tests above.
  EXPECT_EQ(h.RowText(19), "ERROR #  68");
  EXPECT_EQ(h.RowText(20), "HIT ENTER TO RESUME?");
  h.Press("\r");
  EXPECT_EQ(h.RowText(19), "ERROR #  68") << "tried again, and unavailable again";
  const Micros left = h.Now();
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  // Nothing went to COM2, not even for "12", "1.2" or "-2", which would reach a real port if they
  // were cut short, rounded or stripped of their sign.
  EXPECT_TRUE(WritesOn(2, t).empty());
  EXPECT_EQ(WritesOn(1, t), StatusRequestFrames(left));
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz"));
}

INSTANTIATE_TEST_SUITE_P(Values, UnnamedTerminalPort, testing::Values("3", "0", "12", "1.2", "-2"),
                         [](const auto& info) {
                           // Test names may hold letters and digits but no points or minus signs,
                           // so those are spelled out: "1.2" becomes Port1Point2 and "-2" becomes
                           // PortMinus2.
                           std::string name = "Port";
                           for (const char* c = info.param; *c; ++c)
                             name += *c == '.'   ? std::string("Point")
                                     : *c == '-' ? std::string("Minus")
                                                 : std::string(1, *c);
                           return name;
                         });

}  // namespace
}  // namespace civ::test
