/*
 * Sends the memory-write frame, which carries no data, directly or as a command handler.
 */
#include "commands/write_memory.h"

#include "commands/command_handlers.h"
#include "link/civ_frame.h"

namespace civ {

void WriteMemory(Session& session) {
  SendFrame(session, civcmd::kMemoryWrite);
}

void WriteMemoryCommand(Session& session) {
  WriteMemory(session);
}

}  // namespace civ
