#include "link/clear_memory.h"

#include "link/civ_frame.h"
#include "link/link_context.h"

namespace civ {

void ClearMemory(const LinkContext& context) {
  SendFrame(context, civcmd::kMemoryClear);
}

}  // namespace civ
