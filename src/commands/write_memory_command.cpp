#include "commands/command_handlers.h"
#include "link/write_memory.h"

namespace civ {

void WriteMemoryCommand(Session& session) {
  WriteMemory(session);
}

}  // namespace civ
