#pragma once

namespace civ {

struct Session;

// The terminal command (B): the receiver link is handed to the terminal
// port, keys are shown and sent as they are, received bytes are shown as
// they come, until ESC (never sent) or a device I/O error on the port gives
// the line back to the receiver and its status is asked for anew.
void TerminalLink(Session& session);

}  // namespace civ
