#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace civ {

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
  };
  Finding finding = Finding::NothingBack;
  bool echo = false;
  // " 145.525 MHz" and "FM " as the status line would show them; " NONE"
  // when that read had no answer.
  std::string frequencyText;
  std::string modeText;
};

// Pure: from the bytes alone. Our own request seen on the line is the bus
// echo; an answer is a whole frame with the reply header (ten decimal digits,
// or a mode the receiver has) and its end; anything else is noise.
ProbeVerdict JudgeProbe(const ProbeRead& frequencyRead, const ProbeRead& modeRead);

// The plain lines the link check prints for a verdict: the echo, the
// receiver, and when something is wrong the likely cause.
std::vector<std::string> VerdictLines(const ProbeVerdict& verdict);

}  // namespace civ
