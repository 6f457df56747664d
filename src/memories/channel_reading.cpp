#include "memories/channel_reading.h"

#include "link/civ_frame.h"
#include "link/mode_code.h"

namespace civ {
namespace {

constexpr std::string_view kNone = " NONE";
constexpr std::string_view kMegahertz = " MHz";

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
  if (verdict.frequencyText == kNone) {
    reading.kind = ChannelReading::Kind::Empty;
    return reading;
  }
  reading.mode = ModeByScreenText(verdict.modeText);
  if (reading.mode == nullptr) return reading;
  // " 145.525 MHz": the digits between the blank and the unit.
  std::string_view text = verdict.frequencyText;
  text.remove_prefix(1);
  if (text.ends_with(kMegahertz)) text.remove_suffix(kMegahertz.size());
  reading.frequency = text;
  reading.kind = ChannelReading::Kind::Filled;
  return reading;
}

StationEntry BackupEntry(int channel, const ChannelReading& reading) {
  if (reading.kind != ChannelReading::Kind::Filled) return {};
  return {"MEMORY " + std::to_string(channel), reading.frequency,
          std::string(reading.mode->directoryForm)};
}

}  // namespace civ
