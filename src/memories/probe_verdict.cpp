#include "memories/probe_verdict.h"

#include <algorithm>

#include "link/civ_frame.h"
#include "link/reply_decoders.h"
#include "model/megahertz_text.h"
#include "model/mode_code.h"

namespace civ {
namespace {

struct Heard {
  bool echo = false;
  bool answer = false;
  bool noise = false;
};

bool Contains(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> part) {
  return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

Heard Hear(const ProbeRead& read, std::span<const std::uint8_t> header) {
  Heard heard;
  std::vector<std::uint8_t> rest = read.received;
  const auto echoAt =
      std::search(rest.begin(), rest.end(), read.request.begin(), read.request.end());
  if (!read.request.empty() && echoAt != rest.end()) {
    heard.echo = true;
    rest.erase(echoAt, echoAt + static_cast<std::ptrdiff_t>(read.request.size()));
  }
  heard.answer = Contains(rest, header);
  heard.noise = !heard.answer && !rest.empty();
  return heard;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ProbeVerdict JudgeProbe(const ProbeRead& frequencyRead, const ProbeRead& modeRead) {
  const ReceiverProfile& profile = R7000Profile();
  const Heard frequency = Hear(frequencyRead, ReplyHeader(profile, civcmd::kReadFrequency));
  const Heard mode = Hear(modeRead, ReplyHeader(profile, civcmd::kReadMode));
  ProbeVerdict verdict;
  verdict.echo = frequency.echo || mode.echo;
  if (frequency.answer) verdict.hertz = DecodeFrequencyReply(frequencyRead.received, profile);
  if (mode.answer) verdict.mode = DecodeModeReply(modeRead.received, profile);
  using Finding = ProbeVerdict::Finding;
  if (frequency.answer || mode.answer)
    verdict.finding = Finding::Answered;
  else if (frequency.noise || mode.noise)
    verdict.finding = Finding::Noise;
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
    case Finding::Noise:
      lines.push_back("receiver: no answer, only bytes that are no CI-V frames");
      lines.push_back(
          "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud");
      break;
  }
  return lines;
}

}  // namespace civ
