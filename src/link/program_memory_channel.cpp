/*
 * Programs one memory channel by handing its select, frequency, mode and write frames to
 * SendChannelFrames as one step, and records the frequency and mode only after that step succeeds.
 */
#include "link/program_memory_channel.h"

#include "link/channel_frames.h"
#include "link/civ_frame.h"
#include "link/frequency.h"
#include "link/frequency_bcd.h"
#include "link/link_context.h"
#include "link/select_memory_channel.h"
#include "link/sent_status.h"
#include "link/write_memory.h"
#include "model/mode_code.h"
#include "platform/wait.h"

namespace civ {

SendOutcome ProgramMemoryChannel(const LinkContext& context, int channel, Frequency frequency,
                                 const ModeCode* mode, ShowWrittenChannel show) {
  Platform& platform = context.platform;
  // The frames alone: the status requests are held back, and what the
  // channel shows is recorded once it is written.
  const bool written = SendChannelFrames(context, [&] {
    // With status requests held, this sends the select frame alone; otherwise a status read would
    // come between the select and the frequency.
    if (!SelectMemoryChannel(context, channel)) return false;
    Pause(platform, kFrameSpacing);
    if (!SendFrame(context, civcmd::kSetFrequency, FrequencyToBcd(frequency))) return false;
    Pause(platform, kFrameSpacing);
    if (mode && !SendFrame(context, civcmd::kSetMode, mode->data)) return false;
    Pause(platform, kFrameSpacing);
    return WriteMemory(context);
  });
  // An earlier select may have gone out, so selectedChannel can already name this channel although
  // its write did not; the recorded frequency and mode are untouched.
  if (!written) return SendOutcome::GivenUp;
  if (show == ShowWrittenChannel::Sent) {
    RecordSentFrequency(context, frequency, ShowSentFrequency::WhileUnread);
    if (mode) RecordSentMode(context, mode, mode->screenText, ShowSentMode::Always);
  }
  return SendOutcome::Sent;
}

}  // namespace civ
