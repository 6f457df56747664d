#include "memories/memory_restore.h"
#include "memories/headless_link.h"

#include "link/civ_frame.h"
#include "link/clear_memory.h"
#include "link/link_context.h"
#include "link/program_memory_channel.h"
#include "link/receiver_link.h"
#include "link/request_status.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "memories/backup_progress.h"
#include "memories/channel_reading.h"
#include "memories/link_probe.h"
#include "memories/restore_plan.h"
#include "model/controller_state.h"
#include "model/directory_file.h"
#include "platform/device_error.h"
#include "platform/wait.h"

namespace civ {
namespace {

std::string Range(int first, int last) {
  return first == last ? std::to_string(first)
                       : std::to_string(first) + " to " + std::to_string(last);
}

// How far a run got: the channels before `next` are written, `next` and
// the rest are not.
std::string HowFar(const MemoryRestoreRequest& request, int next) {
  std::string line;
  if (next > request.firstChannel)
    line = "channels " + Range(request.firstChannel, next - 1) + " written";
  if (next > request.lastChannel) return line;
  if (!line.empty()) line += ", ";
  return line + "channels " + Range(next, request.lastChannel) + " not written";
}

// Writes the plan's channels in order; false when a signal stopped it
// between two channels. `onChannel` is the channel being written, and after
// it the next one. A failed step throws, the channel it was on unwritten:
// without a policy no frame after it goes out, so the channel programs
// never return false here.
bool WriteChannels(const LinkContext& context, const std::vector<RestoredChannel>& plan,
                   const RestoreOutput& output, RestoreCounts& counts, int& onChannel) {
  Platform& platform = context.platform;
  const Micros began = platform.clock.Now();
  for (const RestoredChannel& channel : plan) {
    if (output.stopAsked && output.stopAsked()) return false;
    onChannel = channel.channel;
    if (channel.filled) {
      ProgramMemoryChannel(context, channel.channel, channel.frequency, channel.mode,
                           ShowWrittenChannel::Nothing);
      ++counts.filled;
    } else {
      ClearMemoryChannel(context, channel.channel);
      ++counts.cleared;
    }
    onChannel = channel.channel + 1;
    if (output.progress)
      output.progress(ProgressLine(channel.channel, counts.filled + counts.cleared,
                                   static_cast<int>(plan.size()), platform.clock.Now() - began));
  }
  return true;
}

struct Verified {
  int differing = 0;     // each told
  bool stopped = false;  // by a signal, before every channel was read back
};

// Reads every channel back, telling each that differs; a minute or more,
// so with a progress line of its own.
Verified VerifyChannels(const LinkContext& context, const std::vector<RestoredChannel>& plan,
                        const RestoreOutput& output) {
  const Micros began = context.platform.clock.Now();
  const int total = static_cast<int>(plan.size());
  Verified verified;
  int done = 0;
  for (const RestoredChannel& channel : plan) {
    if (output.stopAsked && output.stopAsked()) {
      output.say("stopped by a signal: verify ended before channel " +
                 std::to_string(channel.channel));
      verified.stopped = true;
      return verified;
    }
    ChannelReading reading = ReadMemoryChannel(context, channel.channel);
    // An answer lost on a busy line is asked for once more, as the backup does.
    if (reading.kind == ChannelReading::Kind::NotAnswered)
      reading = ReadMemoryChannel(context, channel.channel);
    if (const auto line = VerifyLine(channel, reading)) {
      output.say(*line);
      ++verified.differing;
    }
    if (output.progress)
      output.progress("reading back " + ProgressLine(channel.channel, ++done, total,
                                                     context.platform.clock.Now() - began));
  }
  return verified;
}

// The VFO as it was found. An empty channel selected at the start left no
// VFO settings to send.
void SendVfoBack(const LinkContext& context, const ChannelReading& vfo) {
  if (vfo.kind != ChannelReading::Kind::Filled) return;
  TuneFrequency(context, vfo.frequency);
  Pause(context.platform, kFrameSpacing);
  SetMode(context, *vfo.mode, ShowSentMode::Never, vfo.mode->screenText);
}

}  // namespace

int WriteMemories(Platform& platform, const MemoryRestoreRequest& request,
                  const RestoreOutput& output) {
  // A failed step ends the restore at once, between or inside a channel,
  // and sends nothing more.
  HeadlessLink headless(platform);
  ReceiverLink& link = headless.station.link;
  const LinkContext& context = headless.context;
  const RestorePlan plan = PlanRestore(
      link.profile(), ParseDirectory(platform.files.ReadWhole(request.file), request.file),
      request.firstChannel, request.lastChannel);
  if (!plan.refusals.empty()) {
    for (const std::string& refusal : plan.refusals) output.say(request.file + ": " + refusal);
    output.say("nothing written");
    return 1;
  }

  RestoreCounts counts;
  int onChannel = request.firstChannel;
  int stoppedBefore = 0;
  Verified verified;
  try {
    link.Open(platform, request.port);
    const ProbeVerdict start =
        JudgeAnswers(context.station.link.profile(), ReadStatusAnswers(context));
    if (start.finding != ProbeVerdict::Finding::Answered) {
      link.Close(platform);
      output.say(DeviceLine(request.port));
      for (const std::string& line : VerdictLines(start)) output.say(line);
      output.say("nothing written: the receiver never answered");
      return 1;
    }
    if (!WriteChannels(context, plan.channels, output, counts, onChannel))
      stoppedBefore = onChannel;
    if (request.verify && stoppedBefore == 0) {
      output.say(RestoreSummaryLine(counts, request.file));
      verified = VerifyChannels(context, plan.channels, output);
    }
    SendVfoBack(context, ReadingOf(start));
    link.Close(platform);
  } catch (const DeviceError& error) {
    for (const std::string& line : RunFailureLines(platform, link, error)) output.say(line);
    output.say("stopped: " + HowFar(request, onChannel));
    return 1;
  }
  if (stoppedBefore != 0) {
    output.say("stopped by a signal: " + HowFar(request, stoppedBefore));
    return 1;
  }
  if (!request.verify) {
    output.say(RestoreSummaryLine(counts, request.file));
    return 0;
  }
  if (verified.stopped) return 1;
  if (verified.differing == 0) {
    output.say("verified: every channel read back as written");
    return 0;
  }
  output.say(std::to_string(verified.differing) + " of " +
             ChannelCount(static_cast<int>(plan.channels.size())) +
             (verified.differing == 1 ? " differs" : " differ"));
  return 1;
}

}  // namespace civ
