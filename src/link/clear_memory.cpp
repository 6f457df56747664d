#include "link/clear_memory.h"

#include "link/civ_frame.h"

namespace civ {

void ClearMemory(Session& session) {
  SendFrame(session, civcmd::kMemoryClear);
}

}  // namespace civ
