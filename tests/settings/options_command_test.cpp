// The options command as the operator sees it: five questions, the save of
// R7000.PIF and the restart through the title screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "support/harness.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Times here are in microseconds, so this is the one-second step by which AnswerChoices advances
// the clock.
constexpr Micros kSecond = 1'000'000;

class OptionsCommandTest : public testing::Test {
 protected:
  // The command loop on the main screen, the start-up's status read done.
  void StartAtCommandLoop(std::string_view settings = kDefaultSettings) {
    // The file has to be in place before Start, so that the program comes up with these settings
    // and not with others.
    h.files().Put("R7000.PIF", std::string(settings));
    h.Start();
    // The key ends the title screen, and the two seconds let the status read finish, so that its
    // frames and sounds do not fall into what a test measures afterwards.
    h.Press("x");
    h.AdvanceSeconds(2);
  }

  // O and the four single-key answers, a second apart.
  void AnswerChoices(const Key& receiver, const Key& terminal, const Key& display,
                     const Key& beeps) {
    // The clock moves on after the last key as well, so on return the answer to the beeps question
    // lies exactly one second back. OptionsClickTest counts on this when it works out the time of
    // that click.
    for (const Key& key : {Key("o"), receiver, terminal, display, beeps}) {
      h.Press(key);
      h.AdvanceSeconds(1);
    }
  }

  // The scan delay is a line input, unlike the four single-key questions, so it is taken only when
  // the carriage return arrives.
  void Enter(std::string_view text) { h.Type(std::string(text) + "\r"); }

  bool TitleShown() const { return h.ScreenDump().find("Press any key") != std::string::npos; }

  Harness h;
};

// A question that fits on one row has an empty row21. That is checked too: after a port question
// it proves that "(1) OR (2) ?" was wiped before the monitor question was drawn.
struct ChoiceQuestion {
  const char* row20;
  const char* row21;
  Key answer;
};

// Keys that no choice question takes. The extended keys carry the codes of
// the answers as their scan codes (Alt-N, Alt-M, F9, Right) and must not be
// read as those answers.
const Key kNeverTaken[] = {Key{keys::kEnter},
                           Key{keys::kEscape},
                           Key{keys::kBackspace},
                           " ",
                           "0",
                           "3",
                           "x",
                           keys::Extended(keys::kUp),
                           keys::Extended('1'),
                           keys::Extended('2'),
                           keys::Extended('C'),
                           keys::Extended('M'),
                           keys::Extended('Y'),
                           keys::Extended('N')};

// One pass through the command gives each question fourteen wrong keys and then the right one. A
// wrong key must leave the question as it stands, with no message on row 19 and no sound.
TEST_F(OptionsCommandTest, EachChoiceQuestionIgnoresOtherKeysSilentlyAndClicksForItsAnswer) {
  StartAtCommandLoop();
  const ChoiceQuestion questions[] = {
      {"COM PORT FOR CONTROLLER", "(1) OR (2) ?", "2"},
      {"COM PORT FOR DUMB TERMINAL", "(1) OR (2) ?", "1"},
      {"(C)OLOR OR (M)ONOCHROME MONITOR ?", "", "m"},
      {"KEYBOARD BEEPS (Y/N) ?", "", "y"},
  };
  const Micros start = h.Now();
  h.Press("o");
  // The vector comparison demands exactly one click at exactly this time, so a second sound or a
  // late one fails as well.
  EXPECT_EQ(h.SoundsSince(start), (std::vector<Sound>{KeyClickAt(start)}));
  for (const ChoiceQuestion& question : questions) {
    SCOPED_TRACE(question.row20);
    h.AdvanceSeconds(1);
    const Micros asked = h.Now();
    for (const Key& key : kNeverTaken) {
      h.Press(key);
      EXPECT_EQ(h.RowText(19), "");
      EXPECT_EQ(h.RowText(20), question.row20);
      EXPECT_EQ(h.RowText(21), question.row21);
    }
    // The extra second gives a delayed sound time to show up before silence is asserted.
    h.AdvanceSeconds(1);
    EXPECT_TRUE(h.SoundsSince(asked).empty());
    const Micros answered = h.Now();
    h.Press(question.answer);
    EXPECT_EQ(h.SoundsSince(answered), (std::vector<Sound>{KeyClickAt(answered)}));
  }
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(20), "SCAN DELAY (SECONDS)?");
  // The prompt is 21 characters long and a blank follows it, so the typed text begins in column
  // 23.
  EXPECT_EQ(h.Cursor(), (CursorPosition{20, 23}));
  Enter("7");
  // The numbers stand in the order of the questions: ports 2 and 1, then 0 for monochrome, 1 for
  // beeps on and 7 for the delay.
  EXPECT_EQ(h.files().Get("R7000.PIF"), " 2 , 1 , 0 , 1 , 7 \r\n");
}

TEST_F(OptionsCommandTest, UpperCaseAnswersAndTheSamePortForBothAreTaken) {
  // The old receiver port, display and delay all differ from the answers below, so a value left
  // over from the file would show in the result.
  StartAtCommandLoop(" 2 , 1 , 0 , 0 , 4 \r\n");
  AnswerChoices("1", "1", "C", "N");
  Enter("3");
  EXPECT_EQ(h.files().Get("R7000.PIF"), " 1 , 1 , 1 , 0 , 3 \r\n");
  EXPECT_TRUE(TitleShown());
}

struct ClickCase {
  const char* what;
  std::string_view settings;
  const char* beepsAnswer;
  bool beepsAnswerClicks;
  bool scanDelayAnswerClicks;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.what;
}

class OptionsClickTest : public OptionsCommandTest,
                         public testing::WithParamInterface<ClickCase> {};

// Two keys are judged, on either side of the change. Going from on to off, the "n" still clicks
// because beeps were on when it was pressed, while the scan delay is then entered in silence.
// Going from off to on it is the reverse.
TEST_P(OptionsClickTest, TheBeepsAnswerClicksByTheOldSettingAndTheScanDelayByTheNew) {
  const ClickCase& c = GetParam();
  StartAtCommandLoop(c.settings);
  AnswerChoices("1", "2", "c", c.beepsAnswer);
  // AnswerChoices let one second pass after the beeps answer, so that key was pressed a second
  // before now. Clicks of the earlier answers are older still and stay out of
  // SoundsSince(beepsAt).
  const Micros beepsAt = h.Now() - kSecond;
  const Micros delayAt = h.Now();
  Enter("3");
  // Sounds are compared element by element, so the expected clicks must be added in order of time,
  // the beeps answer first.
  std::vector<Sound> expected;
  if (c.beepsAnswerClicks) expected.push_back(KeyClickAt(beepsAt));
  if (c.scanDelayAnswerClicks) expected.push_back(KeyClickAt(delayAt));
  EXPECT_EQ(h.SoundsSince(beepsAt), expected);
}

INSTANTIATE_TEST_SUITE_P(BothWays, OptionsClickTest,
                         testing::Values(ClickCase{"on to off", kDefaultSettings, "n", true, false},
                                         ClickCase{"off to on", " 1 , 2 , 1 , 0 , 3 \r\n", "y",
                                                   false, true}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the texts in `what`, which hold blanks, cannot serve. The
                           // std::string makes this a comparison of text and not of two pointers.
                           return std::string(info.param.beepsAnswer) == "n" ? "OnToOff"
                                                                             : "OffToOn";
                         });

struct ScanDelayCase {
  const char* typed;
  const char* written;  // the scan delay as R7000.PIF holds it; null: refused
};

// Both limits belong to the range: 0.5 and 10 pass, 0.49 and 10.01 do not. Text after the number
// is ignored, but text before it leaves no number at all. "1e9" shows that an exponent counts,
// since a leading 1 alone would have been accepted.
TEST_F(OptionsCommandTest, TheScanDelayIsTheLeadingNumberFromHalfASecondToTen) {
  const ScanDelayCase cases[] = {
      {"0.5", " .5 "},        {"10", " 10 "},    {"2.5 seconds", " 2.5 "}, {" 3", " 3 "},
      {"\"4.25\"", " 4.25 "}, {"0.49", nullptr}, {"10.01", nullptr},       {"", nullptr},
      {"X", nullptr},         {"-1", nullptr},   {"seconds 3", nullptr},   {"1e9", nullptr},
  };
  // One run of the program serves all twelve cases, so every pass through the loop has to end back
  // at the command loop.
  StartAtCommandLoop();
  for (const ScanDelayCase& c : cases) {
    SCOPED_TRACE(c.typed);
    AnswerChoices("1", "2", "c", "y");
    const Micros typedAt = h.Now();
    Enter(c.typed);
    // A refusal asks for the delay alone again. The four choices are kept, which the file written
    // after the "3" confirms.
    if (c.written == nullptr) {
      EXPECT_EQ(h.RowText(19), "");
      EXPECT_EQ(h.RowText(20), "SCAN DELAY (SECONDS)?") << "asked again on a cleared window";
      EXPECT_EQ(h.RowText(21), "");
      EXPECT_TRUE(h.SoundsSince(typedAt).empty()) << "refused without a sound";
      h.AdvanceSeconds(1);
      Enter("3");
    }
    // `written` brings its own blanks: for "0.5" the pieces join to " 1 , 2 , 1 , 1 , .5 \r\n". A
    // refused case ends with the 3 typed in its place.
    const std::string expected =
        std::string(" 1 , 2 , 1 , 1 ,") + (c.written ? c.written : " 3 ") + "\r\n";
    EXPECT_EQ(h.files().Get("R7000.PIF"), expected);
    // This has to stop the test: without the title screen, the keys of the following cases would
    // go to the wrong prompt.
    ASSERT_TRUE(TitleShown());
    h.Press(" ");
    h.AdvanceSeconds(2);
  }
}

// The comma splits the entry into two values where one is asked for, so the line input itself
// rejects it before the range is looked at. Unlike a value out of range, it leaves the typed text
// standing and asks again two rows further down.
TEST_F(OptionsCommandTest, AScanDelayWithACommaIsRedoneByTheLineInput) {
  StartAtCommandLoop();
  AnswerChoices("1", "2", "c", "y");
  const Micros typedAt = h.Now();
  Enter("1,5");
  EXPECT_EQ(h.RowText(20), "SCAN DELAY (SECONDS)? 1,5");
  EXPECT_EQ(h.RowText(21), "Redo from start");
  EXPECT_EQ(h.RowText(22), "SCAN DELAY (SECONDS)?");
  EXPECT_TRUE(h.SoundsSince(typedAt).empty());
  Enter("1.5");
  EXPECT_EQ(h.files().Get("R7000.PIF"), " 1 , 2 , 1 , 1 , 1.5 \r\n");
}

TEST_F(OptionsCommandTest, TheFileIsWrittenByteForByte) {
  StartAtCommandLoop(" 2 , 2 , 0 , 0 , 9 \r\n");
  AnswerChoices("1", "2", "c", "y");
  Enter("3");
  // Comparing the whole file in hex also shows that nothing follows the line end, such as an
  // end-of-file byte 1A.
  EXPECT_EQ(BytesOf(h.files().Get("R7000.PIF")),
            Hex("20 31 20 2C 20 32 20 2C 20 31 20 2C 20 31 20 2C 20 33 20 0D 0A"));
  h.Press(" ");
  h.AdvanceSeconds(2);

  AnswerChoices("1", "2", "c", "y");
  Enter("0.5");
  EXPECT_EQ(BytesOf(h.files().Get("R7000.PIF")),
            Hex("20 31 20 2C 20 32 20 2C 20 31 20 2C 20 31 20 2C 20 2E 35 20 0D 0A"));
  // Two passes through the command make two writes, so a save writes the file once and the restart
  // does not write it.
  EXPECT_EQ(h.files().WriteCount("R7000.PIF"), 2);
}

TEST_F(OptionsCommandTest, TheRestartShowsTheTitleAgainAndKeepsTheControllerState) {
  // A second receiver on COM2, so that the restart can move the link there.
  sim::ReceiverModel second;
  // The frequency differs from the 145.525 MHz of the receiver on COM1, so the screen tells which
  // of the two was asked after the restart.
  second.SetHertz(430'012'500);
  h.ports().AttachReceiver(2, second);
  StartAtCommandLoop();
  // Selecting memory 12 gives the controller some state that a fresh start would not have.
  h.Type("s12\r");
  h.AdvanceSeconds(2);
  // The counts are taken after start-up, so the differences below come from the options command
  // alone.
  const int settingsReads = h.files().ReadCount("R7000.PIF");
  const int directoryReads = h.files().ReadCount("R7000.DIR");

  AnswerChoices("2", "1", "m", "y");
  const Micros savedAt = h.Now();
  Enter("3");
  EXPECT_EQ(h.files().ReadCount("R7000.PIF"), settingsReads + 1) << "read again after the save";
  EXPECT_EQ(h.files().ReadCount("R7000.DIR"), directoryReads) << "the directory is not read again";
  EXPECT_FALSE(h.ports().IsOpen(1));
  EXPECT_TRUE(h.ports().IsOpen(2));
  EXPECT_FALSE(h.screen().colour()) << "the monochrome images are loaded";
  EXPECT_TRUE(TitleShown());

  h.AdvanceSeconds(5);
  EXPECT_TRUE(h.FramesSince(savedAt).empty()) << "the title waits for a key, as at the start";
  EXPECT_TRUE(TitleShown());
  const Micros keyAt = h.Now();
  h.Press("f");  // ends the title screen; not a command
  h.AdvanceSeconds(2);
  // The key lets the status read go out: the frequency request (03) at once and the mode request
  // (04) after the first has been answered. The exact list also rules out further requests.
  EXPECT_EQ(h.FramesSince(keyAt), (std::vector<PortWrite>{
                                      Frame(keyAt, "FE FE 08 02 03 FD", 2),
                                      Frame(keyAt + kAnsweredRead, "FE FE 08 02 04 FD", 2),
                                  }));
  EXPECT_THAT(h.ScreenDump(), HasSubstr("VFO FREQ -> 430.0125 MHz"));
  EXPECT_THAT(h.ScreenDump(), HasSubstr("SELECTED MEMORY -> 12")) << "the state is kept";
  EXPECT_THAT(h.ScreenDump(), Not(HasSubstr("FREQUENCY (MHz)")));
}

TEST_F(OptionsCommandTest, WithStatusCheckingOffTheRestartAsksTheReceiverNothing) {
  StartAtCommandLoop();
  // Status checking is switched off before the options run. The choice has to outlast the restart,
  // or the key at the title would bring the same two requests as in the test above.
  h.Press("#");
  AnswerChoices("1", "2", "c", "y");
  Enter("3");
  const Micros keyAt = h.Now();
  h.Press(" ");
  h.AdvanceSeconds(2);
  EXPECT_TRUE(h.FramesSince(keyAt).empty());
  EXPECT_THAT(h.ScreenDump(), HasSubstr("STATUS CHECKING DISABLED"));
}

TEST_F(OptionsCommandTest, AFailedSaveIsToldAndTriedAgainAfterEnter) {
  StartAtCommandLoop();
  h.files().FailWrites("R7000.PIF", ErrorCode::PermissionDenied);
  AnswerChoices("2", "1", "c", "n");
  const Micros typedAt = h.Now();
  Enter("5");
  EXPECT_EQ(h.RowText(19), "Disk write protected. Change and press ENTER");
  EXPECT_THAT(h.SoundsSince(typedAt), testing::Contains(ErrorBuzzAt(typedAt)));
  EXPECT_EQ(h.files().Get("R7000.PIF"), kDefaultSettings) << "the old file is whole";
  // Enter repeats the write with the answers already given; none of the five questions is asked
  // again.
  h.Press("\r");
  EXPECT_EQ(h.files().Get("R7000.PIF"), " 2 , 1 , 1 , 0 , 5 \r\n");
  EXPECT_TRUE(TitleShown());
}

// Escape gives up the write but not the answers: they hold for the running program, while the file
// keeps the old ones.
TEST_F(OptionsCommandTest, EscapeAtTheSavesPromptKeepsTheNewValuesWithoutARestart) {
  StartAtCommandLoop();
  h.files().FailWrites("R7000.PIF", ErrorCode::DiskFull);
  const int settingsReads = h.files().ReadCount("R7000.PIF");
  AnswerChoices("1", "1", "c", "n");
  Enter("5");
  EXPECT_EQ(h.RowText(19), "Disk full. Replace and press ENTER");
  h.Press("\x1B");
  h.AdvanceSeconds(2);
  EXPECT_FALSE(TitleShown());
  // A restart reads the settings file once more, so an unchanged count shows that there was none.
  EXPECT_EQ(h.files().ReadCount("R7000.PIF"), settingsReads) << "no restart";
  EXPECT_EQ(h.files().Get("R7000.PIF"), kDefaultSettings);
  EXPECT_THAT(h.Row(25), HasSubstr("VFO FREQ -> 145.525 MHz")) << "back at the command loop";

  // The new values are in force: key beeps off, the terminal on COM1.
  const Micros t = h.Now();
  h.Press("b");
  EXPECT_TRUE(h.SoundsSince(t).empty());
  EXPECT_TRUE(h.ports().IsOpen(1));
  EXPECT_EQ(h.RowText(20), "<ESC> TO RETURN");
  // The last port opened is the terminal's, and it is COM1, the same one the receiver was given.
  EXPECT_EQ(h.ports().opens().back().com, 1);
}

}  // namespace
}  // namespace civ::test
