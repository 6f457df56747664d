/*
 * Moves the station directory between its file and the session, both ways through Retrying;
 * directoryChanged, reset by a load, decides whether a save writes at all.
 */
#include "directory/directory_storage.h"

#include "link/station.h"
#include "model/directory_file.h"
#include "model/retrying.h"
#include "model/session.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr int kNoticeColumn = 24;

}  // namespace

void LoadDirectory(Session& session) {
  session.station.state.directoryChanged = false;
  WriteAt(session.screen(), kMessageRow, kNoticeColumn, "Loading ** STATION DIRECTORY **");
  // Nothing waits while the file is read, so the notice is shown now for a
  // slow disk or a network share.
  session.platform.display.Present();
  // The assignment comes last, so a read or parse that throws leaves session.directory as it was.
  Retrying(session, StepKind::File, [&session] {
    session.directory = ParseDirectory(session.platform.files.ReadWhole(kDirectoryFileName));
  });
}

bool SaveDirectory(Session& session) {
  TextAdapter& screen = session.screen();
  screen.ClearWindow();
  if (!session.station.state.directoryChanged) return true;
  SetNormalColours(screen);
  screen.SetBorder(kBlack);
  screen.ClearWindow();
  WriteAt(screen, kMessageRow, kNoticeColumn, "Saving ** STATION DIRECTORY **");
  session.platform.display.Present();
  // Formatted once, outside the retried step, so each repeated attempt writes the same bytes.
  const std::string bytes = FormatDirectory(session.directory);
  if (!Retrying(session, StepKind::File,
                [&] { session.platform.files.ReplaceWhole(kDirectoryFileName, bytes); }))
    return false;
  // Reached only after a completed write, so a save given up above stays due.
  session.station.state.directoryChanged = false;
  return true;
}

}  // namespace civ
