#include "link/program_memory_channel.h"

#include "link/channel_frames.h"
#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/select_memory_channel.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "link/write_memory.h"
#include "platform/wait.h"

namespace civ {

SendOutcome ProgramMemoryChannel(const LinkContext& context, int channel,
                                 std::string_view megahertzText, const ModeCode* mode) {
  if (!FrequencyToBcd(megahertzText, context.station.link.profile().frequencyBytes))
    return SendOutcome::Refused;
  Platform& platform = context.platform;
  const bool written = SendChannelFrames(context, [&] {
    if (!SelectMemoryChannel(context, channel)) return false;
    Pause(platform, kFrameSpacing);
    if (TuneFrequency(context, megahertzText) != SendOutcome::Sent) return false;
    Pause(platform, kFrameSpacing);
    if (mode && !SetMode(context, *mode)) return false;
    Pause(platform, kFrameSpacing);
    return WriteMemory(context);
  });
  return written ? SendOutcome::Sent : SendOutcome::GivenUp;
}

}  // namespace civ
