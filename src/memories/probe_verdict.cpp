/*
 * Judges the bytes of two reads and words the result as report lines. JudgeProbe splits each read
 * into frames, Hear sorts one read's frames into echo, answer and noise, and the two halves are
 * then merged, where one accepted answer to either read outweighs all else. VerdictLines needs
 * only the finished verdict. No state outlives a call, but accepted answers are pointers into the
 * gathered frames, so those frames must stay alive until the verdict is filled.
 */
#include "memories/probe_verdict.h"

#include <optional>

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/gathered_frames.h"
#include "link/receiver_profile.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"

namespace civ {
namespace {

struct Heard {
  bool echo = false;
  bool noise = false;
  // The first answer that holds what the check accepts.
  const CivFrame* answer = nullptr;
};

using AnswerCheck = bool (*)(const CivFrame& answer, const ReceiverProfile& profile);

// The profile's pairs of decimal digits.
bool IsFrequencyAnswer(const CivFrame& answer, const ReceiverProfile& profile) {
  // Zero is still a value and passes here: the receiver did answer, and JudgeProbe decides that
  // zero is no frequency to report.
  return answer.data.size() == profile.frequencyBytes && BcdValue(answer.data).has_value();
}

// The mode of an answer's one or two bytes; null when the receiver has none
// of that length.
const ModeCode* ModeOf(const CivFrame& answer, const ReceiverProfile& profile) {
  if (answer.data.empty() || answer.data.size() > 2) return nullptr;
  const std::uint8_t second = answer.data.size() > 1 ? answer.data[1] : EndOfMessage;
  const ModeCode* mode = profile.ModeByReply(answer.data[0], second);
  // The lookup alone is not enough: a two-byte mode found for a one-byte answer, or the reverse,
  // is refused here.
  return mode != nullptr && mode->data.size() == answer.data.size() ? mode : nullptr;
}

bool IsModeAnswer(const CivFrame& answer, const ReceiverProfile& profile) {
  return ModeOf(answer, profile) != nullptr;
}

// A header alone, cut short or followed by noise, is no answer: a line full
// of noise can start like one. Only the first copy of the request is the
// echo; anything else back is noise unless an answer came.
Heard Hear(const GatheredFrames& gathered, const ReceiverProfile& profile, AnswerCheck check) {
  Heard heard;
  std::size_t others = 0;
  for (const HeardFrame& heardFrame : gathered.frames) {
    using Kind = HeardFrame::Kind;
    if (heardFrame.kind == Kind::Echo && !heard.echo) {
      heard.echo = true;
      continue;
    }
    // Counts every frame but the first echo, even an accepted answer, since the count matters only
    // when no answer was found. Two echoes and nothing more give others = 1 and so noise, not a
    // silent receiver.
    ++others;
    if (heardFrame.kind == Kind::Answer && heard.answer == nullptr &&
        check(heardFrame.frame, profile))
      heard.answer = &heardFrame.frame;
  }
  heard.noise = heard.answer == nullptr && (others > 0 || gathered.strayBytes);
  return heard;
}

// Hear lumps transceive frames in with the other non-answers, so both reads are searched again
// here to let JudgeProbe tell Busy from Noise.
bool AnyTransceiveFrame(const GatheredFrames& first, const GatheredFrames& second) {
  for (const GatheredFrames* gathered : {&first, &second})
    for (const HeardFrame& heard : gathered->frames)
      if (heard.kind == HeardFrame::Kind::Transceive) return true;
  return false;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Without this return, text of spaces alone would make substr throw. For "  AM " first is 2 and
  // the last letter is at 3, so 2 characters are kept.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ProbeVerdict JudgeProbe(const ReceiverProfile& profile, const ProbeRead& frequencyRead,
                        const ProbeRead& modeRead) {
  const GatheredFrames frequencyFrames =
      FrameGathered(frequencyRead.received, civcmd::kReadFrequency, profile);
  const GatheredFrames modeFrames = FrameGathered(modeRead.received, civcmd::kReadMode, profile);
  const Heard frequency = Hear(frequencyFrames, profile, IsFrequencyAnswer);
  const Heard mode = Hear(modeFrames, profile, IsModeAnswer);
  ProbeVerdict verdict;
  verdict.echo = frequency.echo || mode.echo;
  verdict.transceiveSeen = AnyTransceiveFrame(frequencyFrames, modeFrames);
  if (frequency.answer != nullptr) {
    // A frequency of zero leaves `hertz` empty, so the report says NONE although the finding is
    // still Answered.
    const auto hertz = BcdValue(frequency.answer->data);
    if (hertz && *hertz != 0) verdict.hertz = hertz;
  }
  if (mode.answer != nullptr) verdict.mode = ModeOf(*mode.answer, profile);
  using Finding = ProbeVerdict::Finding;
  // The order ranks the evidence over both reads: an answer, then noise, then an echo. If one read
  // brings only its echo and the other stray bytes, the finding is Noise, or Busy when either read
  // held a transceive frame, and not EchoOnly.
  if (frequency.answer != nullptr || mode.answer != nullptr)
    verdict.finding = Finding::Answered;
  else if (frequency.noise || mode.noise)
    verdict.finding = verdict.transceiveSeen ? Finding::Busy : Finding::Noise;
  else if (verdict.echo)
    verdict.finding = Finding::EchoOnly;
  else
    verdict.finding = Finding::NothingBack;
  return verdict;
}

// Three lines for each finding: the echo, the receiver, then the transceive note when it answered
// or the likely cause when it did not.
std::vector<std::string> VerdictLines(const ProbeVerdict& verdict) {
  std::vector<std::string> lines;
  lines.push_back(verdict.echo ? "echo: yes, the CI-V interface is there"
                               : "echo: none (an interface without a bus echo gives none)");
  using Finding = ProbeVerdict::Finding;
  switch (verdict.finding) {
    case Finding::Answered:
      lines.push_back(
          "receiver: answered, frequency " +
          (verdict.hertz ? MegahertzText(*verdict.hertz) + " MHz" : std::string("NONE")) +
          ", mode " + (verdict.mode ? Trimmed(std::string(verdict.mode->screenText)) : "NONE"));
      lines.push_back(verdict.transceiveSeen
                          ? "transceive: seen, the receiver tells the bus when its dial or mode "
                            "keys change"
                          : "transceive: none seen while listening (the receiver sends it only "
                            "when its dial or mode keys change, if it is on)");
      break;
    case Finding::NothingBack:
      lines.push_back("receiver: no answer");
      lines.push_back(
          "likely cause: nothing comes back on the line: the cable, or the CI-V interface "
          "(plugged in, powered, on this port?)");
      break;
    case Finding::EchoOnly:
      lines.push_back("receiver: no answer");
      lines.push_back(
          "likely cause: the receiver is off, not set to 1200 baud, or not at CI-V "
          "address 08");
      break;
    case Finding::Busy:
      lines.push_back("receiver: no answer, only frames it sent of its own accord");
      lines.push_back(
          "likely cause: the receiver is sending transceive frames; its answers could not be "
          "told apart");
      break;
    case Finding::Noise:
      lines.push_back("receiver: no answer, only bytes that are no CI-V frames");
      lines.push_back(
          "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud");
      break;
  }
  return lines;
}

}  // namespace civ
