/*
 * Draws one page of the station list in two columns and works out where the next page starts.
 * DrawDirectoryPage takes colours from the session's settings and names from its directory,
 * beginning at firstShown, which NextPage moves on and wraps.
 */
#include "directory/directory_page.h"

#include <string>

#include "model/number_text.h"
#include "model/session.h"
#include "model/settings.h"
#include "model/station_directory.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr int kTitleColumn = 25;
constexpr int kFirstListRow = 3;
constexpr int kRowsPerColumn = kEntriesPerPage / 2;
constexpr int kRightColumn = 40;

// A name from a hand-made file may be of any length: cut at the column's
// edge, so it neither covers the entry beside it nor wraps and scrolls the
// page.
void WriteEntry(TextAdapter& screen, int row, int column, int lastColumn,
                const StationDirectory& directory, int number) {
  const std::string text = PrintedNumber(static_cast<float>(number)) + directory.Slot(number).name;
  // Both edges are inclusive, hence the + 1: the left list runs from column 1 to 39, so number and
  // name share 39 characters.
  WriteAt(screen, row, column, std::string_view(text).substr(0, lastColumn - column + 1));
}

}  // namespace

int NextPage(int firstShown) {
  const int next = firstShown + kEntriesPerPage;
  // A page may still start at kListedEntries itself; beyond it the list begins again at 1.
  return next > kListedEntries ? 1 : next;
}

DirectoryColours DirectoryColoursFor(const Settings& settings) {
  if (settings.IsColour()) return {kLightGrey, kBlue, kRed, kCyan};
  return {kLightGrey, kBlack, kBlack, kLightGrey};
}

void SetListColours(TextAdapter& screen, const DirectoryColours& colours) {
  screen.SetColours(colours.listForeground, colours.listBackground);
  screen.SetBorder(colours.listBackground);
}

void DrawDirectoryPage(Session& session, int firstShown) {
  TextAdapter& screen = session.screen();
  const DirectoryColours colours = DirectoryColoursFor(session.settings);
  SetListColours(screen, colours);
  screen.ClearWindow();
  screen.SetColours(colours.titleForeground, colours.titleBackground);
  WriteAt(screen, 1, kTitleColumn, " *** STATION DIRECTORY *** ");
  // Leaves the title's colours, or the entries below would be written in them.
  SetListColours(screen, colours);
  for (int i = 0; i < kRowsPerColumn; ++i) {
    const int row = kFirstListRow + i;
    WriteEntry(screen, row, 1, kRightColumn - 1, session.directory, firstShown + i);
    // Numbers run down the left column and go on at the top of the right one, so neighbours in a
    // row are kRowsPerColumn apart.
    WriteEntry(screen, row, kRightColumn, kScreenColumns, session.directory,
               firstShown + i + kRowsPerColumn);
  }
}

}  // namespace civ
