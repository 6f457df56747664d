#include "memories/probe_verdict.h"

#include <algorithm>
#include <optional>

#include "link/civ_frame.h"
#include "link/civ_frame_reader.h"
#include "link/receiver_profile.h"
#include "link/reply_decoders.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"

namespace civ {
namespace {

struct Heard {
  bool echo = false;
  bool answer = false;
  bool noise = false;
  // The whole answer, from its header on, for the decoder.
  std::vector<std::uint8_t> frame;
};

using AnswerCheck = bool (*)(const ReceiverProfile& profile,
                             std::span<const std::uint8_t> afterHeader);

bool IsDecimalPair(std::uint8_t byte) {
  return (byte >> 4) <= 9 && (byte & 0x0F) <= 9;
}

// The profile's pairs of decimal digits, then the end of the frame.
bool IsFrequencyData(const ReceiverProfile& profile, std::span<const std::uint8_t> data) {
  const std::size_t width = profile.frequencyBytes;
  return data.size() > width && std::all_of(data.begin(), data.begin() + width, IsDecimalPair) &&
         data[width] == EndOfMessage;
}

// A mode the receiver has, its one or two bytes, then the end of the frame.
bool IsModeData(const ReceiverProfile& profile, std::span<const std::uint8_t> data) {
  if (data.size() < 2) return false;
  const ModeCode* mode = profile.ModeByReply(data[0], data[1]);
  if (mode == nullptr) return false;
  return mode->data.size() == 1 || (data.size() >= 3 && data[2] == EndOfMessage);
}

// The first whole answer in the bytes, from its header on: data the check
// accepts and the end of the frame. A header alone, cut short or followed by
// noise, is no answer: a line full of noise can start like one.
std::optional<std::span<const std::uint8_t>> FindAnswer(const ReceiverProfile& profile,
                                                        std::span<const std::uint8_t> bytes,
                                                        std::span<const std::uint8_t> header,
                                                        AnswerCheck check) {
  for (auto at = bytes.begin();;) {
    at = std::search(at, bytes.end(), header.begin(), header.end());
    if (at == bytes.end()) return std::nullopt;
    const auto start = static_cast<std::size_t>(at - bytes.begin());
    if (check(profile, bytes.subspan(start + header.size()))) return bytes.subspan(start);
    ++at;
  }
}

Heard Hear(const ReceiverProfile& profile, const ProbeRead& read,
           std::span<const std::uint8_t> header, AnswerCheck check) {
  Heard heard;
  std::vector<std::uint8_t> rest = read.received;
  const auto echoAt =
      std::search(rest.begin(), rest.end(), read.request.begin(), read.request.end());
  if (!read.request.empty() && echoAt != rest.end()) {
    heard.echo = true;
    rest.erase(echoAt, echoAt + static_cast<std::ptrdiff_t>(read.request.size()));
  }
  if (const auto answer = FindAnswer(profile, rest, header, check)) {
    heard.answer = true;
    heard.frame.assign(answer->begin(), answer->end());
  }
  heard.noise = !heard.answer && !rest.empty();
  return heard;
}

bool AnyTransceiveFrame(const ReceiverProfile& profile, const ProbeRead& first,
                        const ProbeRead& second) {
  for (const ProbeRead* read : {&first, &second}) {
    CivFrameReader reader;
    for (const CivFrame& frame : reader.Feed(read->received))
      if (DecodeTransceiveFrame(frame, profile)) return true;
  }
  return false;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ProbeVerdict JudgeProbe(const ReceiverProfile& profile, const ProbeRead& frequencyRead,
                        const ProbeRead& modeRead) {
  const Heard frequency =
      Hear(profile, frequencyRead, ReplyHeader(profile, civcmd::kReadFrequency), IsFrequencyData);
  const Heard mode = Hear(profile, modeRead, ReplyHeader(profile, civcmd::kReadMode), IsModeData);
  ProbeVerdict verdict;
  verdict.echo = frequency.echo || mode.echo;
  verdict.transceiveSeen = AnyTransceiveFrame(profile, frequencyRead, modeRead);
  if (frequency.answer) verdict.hertz = DecodeFrequencyReply(frequency.frame, profile);
  if (mode.answer) verdict.mode = DecodeModeReply(mode.frame, profile);
  using Finding = ProbeVerdict::Finding;
  if (frequency.answer || mode.answer)
    verdict.finding = Finding::Answered;
  else if (frequency.noise || mode.noise)
    verdict.finding = verdict.transceiveSeen ? Finding::Busy : Finding::Noise;
  else if (verdict.echo)
    verdict.finding = Finding::EchoOnly;
  else
    verdict.finding = Finding::NothingBack;
  return verdict;
}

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
