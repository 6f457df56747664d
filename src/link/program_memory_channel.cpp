#include "link/program_memory_channel.h"

#include "link/civ_frame.h"
#include "link/mode_code.h"
#include "link/select_memory_channel.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "link/write_memory.h"
#include "model/session.h"
#include "platform/wait.h"

namespace civ {

void ProgramMemoryChannel(Session& session, int channel, std::string_view megahertzText,
                          const ModeCode* mode) {
  Platform& platform = session.platform;
  SelectMemoryChannel(session, channel);
  Pause(platform, kFrameSpacing);
  TuneFrequency(session, megahertzText);
  Pause(platform, kFrameSpacing);
  if (mode) SetMode(session, *mode);
  Pause(platform, kFrameSpacing);
  WriteMemory(session);
}

}  // namespace civ
