#include "link/write_memory.h"

#include "link/civ_frame.h"
#include "link/link_context.h"

namespace civ {

void WriteMemory(const LinkContext& context) {
  SendFrame(context, civcmd::kMemoryWrite);
}

}  // namespace civ
