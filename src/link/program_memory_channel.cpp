#include "link/program_memory_channel.h"

#include "link/civ_frame.h"
#include "link/mode_code.h"
#include "link/select_memory_channel.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "link/write_memory.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "platform/wait.h"

namespace civ {

void ProgramMemoryChannel(const LinkContext& context, int channel, std::string_view megahertzText,
                          const ModeCode* mode) {
  Platform& platform = context.platform;
  const ReceiverLink::LineGuard lineHeld(context.link);
  SelectMemoryChannel(context, channel);
  Pause(platform, kFrameSpacing);
  TuneFrequency(context, megahertzText);
  Pause(platform, kFrameSpacing);
  if (mode) SetMode(context, *mode);
  Pause(platform, kFrameSpacing);
  WriteMemory(context);
}

}  // namespace civ
