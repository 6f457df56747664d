#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/write_memory.h"

namespace civ {

void WriteMemoryCommand(Session& session) {
  WriteMemory(LinkOf(session));
}

}  // namespace civ
