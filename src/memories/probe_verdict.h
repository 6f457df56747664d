#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace civ {

struct ModeCode;
struct ReceiverProfile;

// What came back on the line after one read request of the link check.
struct ProbeRead {
  std::vector<std::uint8_t> request;
  std::vector<std::uint8_t> received;
};

// What the link check makes of its two reads (frequency, then mode).
struct ProbeVerdict {
  enum class Finding {
    Answered,     // the receiver answered at least one read
    NothingBack,  // not a byte: no cable or no interface
    EchoOnly,     // our requests came back, no answer: the receiver is silent
    Noise,        // bytes that are no CI-V frame: the baud rate is wrong
    // No answer among the receiver's own transceive frames: a dial turned
    // without a pause keeps the line too busy for one.
    Busy,
  };
  Finding finding = Finding::NothingBack;
  bool echo = false;
  // What the answers said: the frequency in hertz and one of the
  // receiver's modes; empty when that read had no answer or said none.
  std::optional<std::uint64_t> hertz;
  const ModeCode* mode = nullptr;
  // The receiver told the bus of its own accord (a transceive frame) while
  // the check listened for the answers.
  bool transceiveSeen = false;
};

// Pure: from the bytes alone. Our own request seen on the line is the bus
// echo; an answer is a whole frame with the reply header (ten decimal digits,
// or a mode the receiver has) and its end; anything else is noise.
ProbeVerdict JudgeProbe(const ReceiverProfile& profile, const ProbeRead& frequencyRead,
                        const ProbeRead& modeRead);

// The plain lines the link check prints for a verdict: the echo, the
// receiver, and when something is wrong the likely cause; when the receiver
// answered, whether it was heard telling the bus of its own changes.
std::vector<std::string> VerdictLines(const ProbeVerdict& verdict);

}  // namespace civ
