/*
 * Reads a memory channel by selecting it and judging what the receiver then reports.
 * ReadMemoryChannel passes the raw answers through JudgeAnswers, and ReadingOf sorts the verdict
 * into filled, empty or not answered. BackupEntry turns such a reading into a directory slot.
 */
#include "memories/channel_reading.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/select_memory_channel.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"
#include "platform/wait.h"

namespace civ {
namespace {

ProbeRead ReadOf(const ReceiverProfile& profile, std::uint8_t command,
                 const std::optional<std::vector<std::uint8_t>>& bytes) {
  // The request frame is built again so that its echo can be told from an answer; a read that
  // brought nothing becomes an empty list.
  return {BuildFrame(profile, command, {}), bytes.value_or(std::vector<std::uint8_t>{})};
}

}  // namespace

ProbeVerdict JudgeAnswers(const ReceiverProfile& profile, const StatusAnswers& answers) {
  return JudgeProbe(profile, ReadOf(profile, civcmd::kReadFrequency, answers.frequency),
                    ReadOf(profile, civcmd::kReadMode, answers.mode));
}

ChannelReading ReadingOf(const ProbeVerdict& verdict) {
  ChannelReading reading;
  if (verdict.finding != ProbeVerdict::Finding::Answered) return reading;
  if (!verdict.hertz) {
    reading.kind = ChannelReading::Kind::Empty;
    return reading;
  }
  const auto frequency = Frequency::FromHertz(*verdict.hertz);
  reading.mode = verdict.mode;
  // Leaves the kind at its default, NotAnswered, also when FromHertz refuses the frequency; `mode`
  // may be set by then.
  if (reading.mode == nullptr || !frequency) return reading;
  reading.frequency = *frequency;
  reading.kind = ChannelReading::Kind::Filled;
  return reading;
}

ChannelReading ReadMemoryChannel(const LinkContext& context, int channel) {
  SelectMemoryChannel(context, channel);
  Pause(context.platform, kFrameSpacing);
  return ReadingOf(JudgeAnswers(context.station.link.profile(), ReadStatusAnswers(context)));
}

StationEntry BackupEntry(int channel, const ChannelReading& reading) {
  // Empty and unanswered channels give the same blank slot; only a filled reading is sure to have
  // the mode used below.
  if (reading.kind != ChannelReading::Kind::Filled) return {};
  return {"MEMORY " + std::to_string(channel), MegahertzText(reading.frequency.hertz()),
          std::string(reading.mode->directoryForm)};
}

}  // namespace civ
