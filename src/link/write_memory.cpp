#include "link/write_memory.h"

#include "link/civ_frame.h"

namespace civ {

void WriteMemory(Session& session) {
  SendFrame(session, civcmd::kMemoryWrite);
}

}  // namespace civ
