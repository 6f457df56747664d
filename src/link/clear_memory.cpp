/*
 * Clears memories on the receiver, either the one already selected or a given channel through a
 * select and clear that are retried together.
 */
#include "link/clear_memory.h"

#include "link/channel_frames.h"
#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/select_memory_channel.h"
#include "platform/wait.h"

namespace civ {

bool ClearMemory(const LinkContext& context) {
  return SendFrame(context, civcmd::kMemoryClear);
}

bool ClearMemoryChannel(const LinkContext& context, int channel) {
  Platform& platform = context.platform;
  return SendChannelFrames(context, [&] {
    if (!SelectMemoryChannel(context, channel)) return false;
    Pause(platform, kFrameSpacing);
    if (!ClearMemory(context)) return false;
    // Keeps the next channel's select from following this clear too closely.
    Pause(platform, kFrameSpacing);
    return true;
  });
}

}  // namespace civ
