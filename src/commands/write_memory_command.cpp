#include "commands/command_handlers.h"
#include "link/link_context.h"
#include "link/write_memory.h"
#include "model/controller_state.h"
#include "model/number_text.h"
#include "model/session.h"

namespace civ {

// The receiver writes into the channel it is on; before any selection the
// program does not know which one that is.
void WriteMemoryCommand(Session& session) {
  // A write given up at the recovery's question is not told as done.
  if (!WriteMemory(LinkOf(session))) return;
  const int channel = session.state.status.selectedChannel;
  session.state.commandNotice =
      channel > 0 ? "MEMORY" + PrintedNumber(static_cast<float>(channel)) + "WRITTEN"
                  : "MEMORY WRITTEN";
}

}  // namespace civ
