#include "memories/channel_reading.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/select_memory_channel.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"
#include "platform/wait.h"

namespace civ {
namespace {

ProbeRead ReadOf(std::uint8_t command, const std::optional<std::vector<std::uint8_t>>& bytes) {
  return {BuildFrame(command, {}), bytes.value_or(std::vector<std::uint8_t>{})};
}

}  // namespace

ProbeVerdict JudgeAnswers(const StatusAnswers& answers) {
  return JudgeProbe(ReadOf(civcmd::kReadFrequency, answers.frequency),
                    ReadOf(civcmd::kReadMode, answers.mode));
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
  if (reading.mode == nullptr || !frequency) return reading;
  reading.frequency = *frequency;
  reading.kind = ChannelReading::Kind::Filled;
  return reading;
}

ChannelReading ReadMemoryChannel(const LinkContext& context, int channel) {
  SelectMemoryChannel(context, channel);
  Pause(context.platform, kFrameSpacing);
  return ReadingOf(JudgeAnswers(ReadStatusAnswers(context)));
}

StationEntry BackupEntry(int channel, const ChannelReading& reading) {
  if (reading.kind != ChannelReading::Kind::Filled) return {};
  return {"MEMORY " + std::to_string(channel), MegahertzText(reading.frequency.hertz()),
          std::string(reading.mode->directoryForm)};
}

}  // namespace civ
