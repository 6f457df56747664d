#pragma once

namespace civ {

struct Session;

// The handlers of the command keys. Each runs to its end and returns to the
// command loop, which clears the text window after it.
void FrequencyCommand(Session& session);        // F
void ModeCommand(Session& session);             // M
void SelectMemoryCommand(Session& session);     // S
void MemoryUpCommand(Session& session);         // U
void MemoryDownCommand(Session& session);       // D
void WriteMemoryCommand(Session& session);      // W
void ProgramMemoriesCommand(Session& session);  // L
void ClearMemoriesCommand(Session& session);    // C
void ReadStatusCommand(Session& session);       // V
void ConfirmExit(Session& session);             // E: Y ends the program, any other key returns
void DisableStatusCommand(Session& session);    // #
void EnableStatusCommand(Session& session);     // &

}  // namespace civ
