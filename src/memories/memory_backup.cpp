#include "memories/memory_backup.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/mode_code.h"
#include "link/receiver_link.h"
#include "link/select_memory_channel.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "memories/backup_progress.h"
#include "memories/channel_reading.h"
#include "memories/link_probe.h"
#include "model/controller_state.h"
#include "model/directory_file.h"
#include "model/station_directory.h"
#include "platform/device_error.h"
#include "platform/wait.h"

namespace civ {
namespace {

// Refused before the minute of reading, not after it.
bool Exists(Files& files, const std::string& name) {
  try {
    files.ReadWhole(name);
    return true;
  } catch (const DeviceError& error) {
    return error.code() != ErrorCode::FileNotFound;
  }
}

// Every channel, then the receiver put back; the backup's slots filled as
// they are read.
BackupCounts ReadChannels(const LinkContext& context, const ChannelReading& vfo,
                          const MemoryBackupRequest& request, const BackupOutput& output,
                          StationDirectory& backup) {
  Platform& platform = context.platform;
  const Micros began = platform.clock.Now();
  BackupCounts counts;
  for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
    ChannelReading reading = ReadMemoryChannel(context, channel);
    // An answer lost on a busy line is asked for once more, the select
    // included, before the channel counts as unanswered.
    if (reading.kind == ChannelReading::Kind::NotAnswered)
      reading = ReadMemoryChannel(context, channel);
    switch (reading.kind) {
      case ChannelReading::Kind::Filled:
        ++counts.filled;
        break;
      case ChannelReading::Kind::Empty:
        ++counts.empty;
        break;
      case ChannelReading::Kind::NotAnswered:
        ++counts.notAnswered;
        break;
    }
    backup.Slot(channel) = BackupEntry(channel, reading);
    if (output.progress)
      output.progress(ProgressLine(channel, kLastChannel, platform.clock.Now() - began));
  }

  // Selecting the channel again first: the frequency and mode sent after it
  // are then the ones the receiver shows, as before.
  if (request.reselectChannel) {
    SelectMemoryChannel(context, *request.reselectChannel);
    Pause(platform, kFrameSpacing);
  }
  // An empty channel selected at the start left no VFO settings to send.
  if (vfo.kind == ChannelReading::Kind::Filled) {
    TuneFrequency(context, vfo.frequency);
    Pause(platform, kFrameSpacing);
    SetMode(context, *vfo.mode);
  }
  return counts;
}

}  // namespace

int ReadMemories(Platform& platform, const MemoryBackupRequest& request,
                 const BackupOutput& output) {
  if (!request.force && Exists(platform.files, request.file))
    throw DeviceError(ErrorCode::FileAlreadyExists, request.file,
                      "it exists already; --force replaces it");
  const PortChoice& choice = request.port;

  ControllerState state;
  ReceiverLink link;
  // No policy: a failed step ends the backup, which then writes nothing.
  const LinkContext context{platform, link, state};
  // Each channel's frequency and mode are read here, one channel after
  // another, with the line held for the whole run.
  const StatusHold::Guard statusHeld(state.hold);
  const ReceiverLink::LineGuard lineHeld(link);
  StationDirectory backup;
  backup.count = kLastChannel;
  BackupCounts counts;
  try {
    link.Open(platform, choice);
    const ProbeVerdict start = JudgeAnswers(ReadStatusAnswers(context));
    if (start.finding != ProbeVerdict::Finding::Answered) {
      link.Close(platform);
      output.say("device: COM" + std::to_string(choice.comNumber) + " (" +
                 (choice.shownAs.empty() ? choice.device : choice.shownAs) + ")");
      for (const std::string& line : VerdictLines(start)) output.say(line);
      output.say("nothing written: the receiver never answered");
      return 1;
    }
    counts = ReadChannels(context, ReadingOf(start), request, output, backup);
    link.Close(platform);
  } catch (const DeviceError& error) {
    for (const std::string& line : PortFailureLines(error)) output.say(line);
    output.say("nothing written");
    return 1;
  }

  const std::string bytes = FormatDirectory(backup);
  if (request.force)
    platform.files.ReplaceWhole(request.file, bytes);
  else
    platform.files.CreateWhole(request.file, bytes);
  output.say(SummaryLine(counts, request.file));
  return counts.notAnswered == 0 ? 0 : 1;
}

}  // namespace civ
