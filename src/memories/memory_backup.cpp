#include "memories/memory_backup.h"
#include "memories/headless_link.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/receiver_link.h"
#include "link/receiver_profile.h"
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

// The backup's lines in their order: a progress line is ended before the
// next line is said.
class BackupLines {
 public:
  explicit BackupLines(const BackupOutput& output) : output_(output) {}

  void Progress(const std::string& line) {
    if (!output_.progress) return;
    output_.progress(line);
    progressOpen_ = true;
  }
  void Say(const std::string& line) {
    if (progressOpen_ && output_.endProgress) output_.endProgress();
    progressOpen_ = false;
    output_.say(line);
  }

 private:
  const BackupOutput& output_;
  bool progressOpen_ = false;
};

// Every channel, then the receiver put back; the backup's slots filled as
// they are read.
BackupCounts ReadChannels(const LinkContext& context, const ChannelReading& vfo,
                          const MemoryBackupRequest& request, BackupLines& output,
                          StationDirectory& backup) {
  Platform& platform = context.platform;
  const Micros began = platform.clock.Now();
  BackupCounts counts;
  const ChannelRange& channels = request.channels;
  for (int channel = channels.first; channel <= channels.last; ++channel) {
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
    output.Progress(ProgressLine(channel, channel - channels.first + 1, channels.Count(),
                                 platform.clock.Now() - began));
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
    SetMode(context, *vfo.mode, ShowSentMode::Never, vfo.mode->screenText);
  }
  return counts;
}

}  // namespace

int ReadMemories(Platform& platform, const MemoryBackupRequest& request,
                 const BackupOutput& sinks) {
  BackupLines output(sinks);
  // The file is made now, so that a target that cannot be written (a
  // missing or read-only folder, a directory, a symbolic link) is refused
  // before the minute of reading, with the receiver not yet touched.
  std::unique_ptr<PreparedSave> save;
  try {
    save = platform.files.PrepareOutput(request.file, request.force);
  } catch (const DeviceError& error) {
    if (error.code() != ErrorCode::FileAlreadyExists) throw;
    throw DeviceError(ErrorCode::FileAlreadyExists, request.file,
                      "it exists already; --force replaces it");
  }
  const PortChoice& choice = request.port;

  // A failed step ends the backup, which then writes nothing.
  HeadlessLink headless(platform);
  ReceiverLink& link = headless.station.link;
  const LinkContext& context = headless.context;
  StationDirectory backup;
  backup.count = request.channels.last;
  BackupCounts counts;
  try {
    link.Open(platform, choice);
    const ProbeVerdict start =
        JudgeAnswers(context.station.link.profile(), ReadStatusAnswers(context));
    if (start.finding != ProbeVerdict::Finding::Answered) {
      link.Close(platform);
      output.Say(DeviceLine(choice));
      for (const std::string& line : VerdictLines(start)) output.Say(line);
      output.Say("nothing written: the receiver never answered");
      return 1;
    }
    counts = ReadChannels(context, ReadingOf(start), request, output, backup);
    link.Close(platform);
  } catch (const DeviceError& error) {
    for (const std::string& line : RunFailureLines(platform, link, error)) output.Say(line);
    output.Say("nothing written");
    return 1;
  }

  save->Commit(FormatDirectory(backup));
  output.Say(SummaryLine(counts, request.file));
  return counts.notAnswered == 0 ? 0 : 1;
}

}  // namespace civ
