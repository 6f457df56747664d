/*
 * Sends the memory-write command without data and passes on SendFrame's result.
 */
#include "link/write_memory.h"

#include "link/civ_frame.h"
#include "link/link_context.h"

namespace civ {

bool WriteMemory(const LinkContext& context) {
  return SendFrame(context, civcmd::kMemoryWrite);
}

}  // namespace civ
