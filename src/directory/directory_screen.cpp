#include "directory/directory_screen.h"
#include "link/link_context.h"

#include <string>

#include "directory/directory_page.h"
#include "directory/directory_question.h"
#include "directory/directory_scan.h"
#include "directory/directory_storage.h"
#include "directory/edit_entry.h"
#include "directory/load_commands.h"
#include "directory/tune_to_entry.h"
#include "link/request_status.h"
#include "model/answer_parsing.h"
#include "model/controller_state.h"
#include "model/held_flag.h"
#include "model/session.h"
#include "screen/line_input.h"
#include "screen/prompts.h"
#include "screen/screens.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr std::string_view kMenu =
    "SELECTION, (E)DIT, (L)OAD A MEMORY, (B)LOCK LOAD MEMORIES, (S)CAN OR (Q)UIT";

// What the menu's answer asks for.
enum class MenuChoice { NextPage, Tune, NoEntry, Edit, LoadOne, BlockLoad, Scan, Quit };

struct MenuAnswer {
  MenuChoice choice;
  int entry = 0;  // for Tune
};

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A number above 0 and below 481 tunes the entry its whole part names, and
// a fraction below 1 (whose whole part names none) does what a number above
// the count does: nothing. Every answer the menu does not know turns the page.
MenuAnswer Interpret(const std::string& answer) {
  if (answer.empty()) return {MenuChoice::NextPage};
  const float value = LeadingSingle(answer);
  if (value > 0.0F && value < static_cast<float>(kListedEntries + 1)) {
    if (const auto entry = WholePartWithin(value, 1, kListedEntries))
      return {MenuChoice::Tune, *entry};
    return {MenuChoice::NoEntry};
  }
  if (answer == "E") return {MenuChoice::Edit};
  if (answer == "L") return {MenuChoice::LoadOne};
  if (answer == "B") return {MenuChoice::BlockLoad};
  if (answer == "S") return {MenuChoice::Scan};
  if (answer == "Q") return {MenuChoice::Quit};
  return {MenuChoice::NextPage};
}

MenuAnswer AskMenu(Session& session) {
  TextAdapter& screen = session.screen();
  SetListColours(screen, DirectoryColoursFor(session.settings));
  QuestionOnMessageLine(screen);
  const std::string answer = Capitals(AskText(session.platform, kMenu, AnswerForm::MessageLine));
  KeyClick(session.platform, session.settings);
  return Interpret(answer);
}

// The menu fills row 25, so what the ESC way out of L, B and E leaves to
// say stands on row 24, which the page leaves empty, until the menu's next
// answer.
constexpr int kNoticeRow = 24;

void ShowNotice(TextAdapter& screen, const std::string& notice) {
  WriteAt(screen, kNoticeRow, 1, std::string(kScreenColumns, ' '));
  WriteAt(screen, kNoticeRow, 1, notice);
}

void ShowMainScreenAgain(Session& session) {
  TextAdapter& screen = session.screen();
  SetNormalColours(screen);
  screen.SetBorder(kBlack);
  screen.ClearWindow();
  RequestStatus(LinkOf(session));
  ShowMainScreen(session);
}

}  // namespace

void DirectoryCommand(Session& session) {
  TextAdapter& screen = session.screen();
  // The whole screen is the text area while the directory has it, also for
  // what the recovery writes after a failed save.
  screen.ResetTextWindow();
  SetListColours(screen, DirectoryColoursFor(session.settings));
  HeldFlag directoryActive(session.station.state.directoryActive, session.station.state.hold);
  int firstShown = 1;
  bool redraw = true;
  std::string notice;
  for (;;) {
    if (redraw) DrawDirectoryPage(session, firstShown);
    redraw = true;
    if (!notice.empty()) ShowNotice(screen, notice);
    const MenuAnswer answer = AskMenu(session);
    if (!notice.empty()) ShowNotice(screen, {});
    notice.clear();
    switch (answer.choice) {
      case MenuChoice::NextPage:
        firstShown = NextPage(firstShown);
        break;
      case MenuChoice::Tune:
        if (!TuneToEntry(session, answer.entry)) RefuseTypedAnswer(session.platform, kMessageRow);
        redraw = false;
        break;
      case MenuChoice::NoEntry:
        redraw = false;
        break;
      case MenuChoice::Edit:
        if (!EditEntry(session)) notice = "EDIT LEFT, NOTHING CHANGED";
        break;
      case MenuChoice::LoadOne:
        if (!LoadOneEntry(session)) notice = "LOAD LEFT, NOTHING SENT";
        redraw = false;
        break;
      case MenuChoice::BlockLoad:
        if (!BlockLoad(session)) notice = "BLOCK LOAD LEFT, NOTHING SENT";
        redraw = false;
        break;
      case MenuChoice::Scan:
        DirectoryScan(session);
        redraw = false;
        break;
      case MenuChoice::Quit:
        // A save given up at the recovery's prompt comes back to the page
        // with the edit still in memory, and Q tries again.
        if (!SaveDirectory(session)) break;
        directoryActive.Clear();
        ShowMainScreenAgain(session);
        return;
    }
  }
}

}  // namespace civ
