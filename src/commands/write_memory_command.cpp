#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/write_memory.h"
#include "model/session.h"

namespace civ {

// The receiver writes into the channel it is on; W asks nothing and shows
// nothing.
void WriteMemoryCommand(Session& session) {
  WriteMemory(LinkOf(session));
}

}  // namespace civ
