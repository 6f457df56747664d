#include "settings/edit_options.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/answer_parsing.h"
#include "model/retrying.h"
#include "model/session.h"
#include "model/settings.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"
#include "settings/settings_file.h"

namespace civ {
namespace {

// A question answered by one key of `accepted`, its lines from row 20 on.
// The dialogue cannot be left: any other key is ignored without a sound.
char AskChoice(Session& session, std::initializer_list<std::string_view> lines,
               std::string_view accepted) {
  TextAdapter& screen = session.screen();
  QuestionOnRow20(screen);
  bool first = true;
  for (const std::string_view line : lines) {
    if (!first) screen.NewLine();
    screen.WriteGlyphs(line);
    first = false;
  }
  return WaitForOneOf(session.platform, accepted);
}

float AskPort(Session& session, std::string_view question) {
  const char key = AskChoice(session, {question, "(1) OR (2) ?"}, "12");
  KeyClick(session.platform, session.settings);
  return key == '1' ? 1 : 2;
}

// The number the answer begins with, whatever follows it ("2.5 seconds");
// an answer that begins with none reads as 0 and is refused with the rest.
std::optional<float> ScanDelayIn(const std::string& typed) {
  const float seconds = LeadingSingle(typed);
  if (seconds < kShortestScanDelay || seconds > kLongestScanDelay) return std::nullopt;
  return seconds;
}

}  // namespace

void EditOptions(Session& session) {
  Platform& platform = session.platform;
  Settings& settings = session.settings;

  settings.receiverPort = AskPort(session, "COM PORT FOR CONTROLLER");
  settings.terminalPort = AskPort(session, "COM PORT FOR DUMB TERMINAL");

  const char display = AskChoice(session, {"(C)OLOR OR (M)ONOCHROME MONITOR ?"}, "CM");
  KeyClick(platform, settings);
  settings.colourDisplay = display == 'C' ? 1 : 0;

  const char beeps = AskChoice(session, {"KEYBOARD BEEPS (Y/N) ?"}, "YN");
  // This answer still clicks as the old setting says; the next one follows
  // the new.
  KeyClick(platform, settings);
  settings.keyBeeps = beeps == 'Y' ? 1 : 0;

  // Refused silently: the question simply comes again on a cleared window.
  const auto scanDelay = AskTextUntilAccepted<float>(
      platform, {.prompt = "SCAN DELAY (SECONDS)", .zeroLeaves = false, .buzzWhenRefused = false},
      ScanDelayIn);
  KeyClick(platform, settings);
  settings.scanDelay = *scanDelay;

  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  WriteAt(screen, kTextWindowTop, 1, "** Saving CONFIG FILE **");
  // Shown before the write, which does not wait.
  platform.display.Present();
  if (!Retrying(session, StepKind::File, [&] { SaveSettings(platform, settings); })) return;
  session.loopRequest = LoopRequest::Restart;
}

}  // namespace civ
