#pragma once

namespace civ {

struct Session;

// T opens the DirectoryScreen: the station directory on the whole screen,
// page by page, with its menu on row 25, until Q saves what was edited and
// shows the main screen again.
void DirectoryCommand(Session& session);

}  // namespace civ
