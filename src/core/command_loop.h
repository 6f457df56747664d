#pragma once

namespace civ {

struct Session;

// Keeps the status panel current and runs command keys until a command asks
// the loop to end (exit, or the options command's restart).
void CommandLoop(Session& session);

}  // namespace civ
