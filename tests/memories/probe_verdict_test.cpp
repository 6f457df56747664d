/*
 * Checks how the bytes that came back after a frequency and a mode request are judged, and what
 * the operator is told about them. JudgeProbe takes the receiver's profile and two pairs of
 * request and returned bytes and gives a finding and an echo flag; VerdictLines turns that verdict
 * into text. Each row of the table gives both byte strings and the expected result of both steps,
 * so a wrong judgement and a wrong wording fail separately. No port is involved: the bytes are
 * written out as hex.
 */
#include "memories/probe_verdict.h"

#include <gtest/gtest.h>

#include "link/receiver_profile.h"

#include "support/hex.h"

namespace civ {
namespace {

using test::Bytes;

// A frame is FE FE, the address it goes to, the address it comes from, a command, any data and FD.
// The receiver is 08 and the computer 02, so an echo repeats these bytes unchanged while an answer
// has the two addresses swapped.
const Bytes kFrequencyRequest = test::Hex("FE FE 08 02 03 FD");
const Bytes kModeRequest = test::Hex("FE FE 08 02 04 FD");

TEST(ProbeVerdict, TellsWhatCameBackAndTheLikelyCause) {
  using Finding = ProbeVerdict::Finding;
  // The echo flag stands apart from the finding, since an interface may give no echo and the
  // receiver still answer, or echo while the receiver stays silent.
  struct Case {
    const char* name;
    std::string frequencyBytes;
    std::string modeBytes;
    Finding finding;
    bool echo;
    std::vector<std::string> lines;
  };
  // The digit pairs run from the lowest up: 00 50 52 45 01 read backwards is 01 45 52 50 00, or
  // 145.525 MHz.
  const std::string frequencyAnswer = "FE FE 02 08 03 00 50 52 45 01 FD";
  const std::string modeAnswer = "FE FE 02 08 04 05 FD";
  // Sent to address 00, not to 02, so it is no answer to a request. It carries 145.500 MHz where
  // the answer has 145.525, so a verdict that took its frequency from this frame would show the
  // wrong number.
  const std::string dialTurned = "FE FE 00 08 00 00 00 50 45 01 FD";
  // Expected only in the rows where the receiver answered; the others end with a likely cause
  // instead.
  const std::string noneSeen =
      "transceive: none seen while listening (the receiver sends it only when its dial or mode "
      "keys change, if it is on)";
  // One valid answer is enough for Answered: with the frequency alone the mode reads NONE. Without
  // an answer, whole transceive frames mean Busy, even with a cut-off header behind them; other
  // bytes mean Noise, the echo alone EchoOnly, and an empty line NothingBack. A right header does
  // not make an answer: 5A holds no decimal digit pair, and mode 07 is not one the receiver has.
  // The echo is found even in the middle of other bytes, and a header cut short does not hide the
  // whole answer that follows it.
  const Case cases[] = {
      {"receiver answering",
       "FE FE 08 02 03 FD " + frequencyAnswer,
       "FE FE 08 02 04 FD " + modeAnswer,
       Finding::Answered,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: answered, frequency 145.525 MHz, mode FM", noneSeen}},
      {"the dial turned while the check listened",
       "FE FE 08 02 03 FD " + dialTurned + " " + frequencyAnswer,
       "FE FE 08 02 04 FD " + modeAnswer,
       Finding::Answered,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: answered, frequency 145.525 MHz, mode FM",
        "transceive: seen, the receiver tells the bus when its dial or mode keys change"}},
      {"answers without a bus echo",
       frequencyAnswer,
       modeAnswer,
       Finding::Answered,
       false,
       {"echo: none (an interface without a bus echo gives none)",
        "receiver: answered, frequency 145.525 MHz, mode FM", noneSeen}},
      {"only the frequency answered",
       "FE FE 08 02 03 FD " + frequencyAnswer,
       "FE FE 08 02 04 FD",
       Finding::Answered,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: answered, frequency 145.525 MHz, mode NONE", noneSeen}},
      {"nothing at all",
       "",
       "",
       Finding::NothingBack,
       false,
       {"echo: none (an interface without a bus echo gives none)", "receiver: no answer",
        "likely cause: nothing comes back on the line: the cable, or the CI-V interface "
        "(plugged in, powered, on this port?)"}},
      {"echo only",
       "FE FE 08 02 03 FD",
       "FE FE 08 02 04 FD",
       Finding::EchoOnly,
       true,
       {"echo: yes, the CI-V interface is there", "receiver: no answer",
        "likely cause: the receiver is off, not set to 1200 baud, or not at CI-V address 08"}},
      {"noise behind the echo",
       "FE FE 08 02 03 FD 13 7A FE 00 9C",
       "FE FE 08 02 04 FD 44 81",
       Finding::Noise,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: no answer, only bytes that are no CI-V frames",
        "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"}},
      {"noise and no echo: the echo itself garbled",
       "F8 80 FE 1E",
       "",
       Finding::Noise,
       false,
       {"echo: none (an interface without a bus echo gives none)",
        "receiver: no answer, only bytes that are no CI-V frames",
        "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"}},
      {"a flood that starts like a frequency answer and never ends a frame",
       "FE FE 08 02 03 FD FE FE 02 08 03 13 7A FE 00 9C 44 81 02",
       "FE FE 08 02 04 FD FE FE 02 08 04",
       Finding::Noise,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: no answer, only bytes that are no CI-V frames",
        "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"}},
      {"the dial turned without a pause: transceive frames and no answer among them",
       "FE FE 08 02 03 FD " + dialTurned + " " + dialTurned + " FE FE 02 08",
       "FE FE 08 02 04 FD FE FE 00 08 01 05 02 FD " + dialTurned,
       Finding::Busy,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: no answer, only frames it sent of its own accord",
        "likely cause: the receiver is sending transceive frames; its answers could not be "
        "told apart"}},
      {"answer headers with digits that are none, and a mode the receiver lacks",
       "FE FE 02 08 03 00 5A 52 45 01 FD",
       "FE FE 02 08 04 07 FD",
       Finding::Noise,
       false,
       {"echo: none (an interface without a bus echo gives none)",
        "receiver: no answer, only bytes that are no CI-V frames",
        "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"}},
      {"the echo inside an answer: no frame on the line is an answer",
       "",
       "FE FE 02 08 04 02 FE FE 08 02 04 FD FD",
       Finding::Noise,
       true,
       {"echo: yes, the CI-V interface is there",
        "receiver: no answer, only bytes that are no CI-V frames",
        "likely cause: a baud rate mismatch: the receiver's CI-V line must run at 1200 baud"}},
      {"a cut-short header before the whole answer",
       "FE FE 02 08 03 00 FE FE 02 08 03 00 50 52 45 01 FD",
       "FE FE 02 08 04 05 02 FD",
       Finding::Answered,
       false,
       {"echo: none (an interface without a bus echo gives none)",
        "receiver: answered, frequency 145.525 MHz, mode FMn", noneSeen}},
  };
  for (const Case& c : cases) {
    // Puts the row's name into a failure message, as the checks below are the same for each row.
    SCOPED_TRACE(c.name);
    // Each request travels with the bytes read after it, so the echo and the answer are looked for
    // per request, and the verdict joins both.
    const ProbeVerdict verdict =
        JudgeProbe(R7000Profile(), {kFrequencyRequest, test::Hex(c.frequencyBytes)},
                   {kModeRequest, test::Hex(c.modeBytes)});
    EXPECT_EQ(verdict.finding, c.finding);
    EXPECT_EQ(verdict.echo, c.echo);
    // Compares the full list, so an extra, missing or reordered line fails too.
    EXPECT_EQ(VerdictLines(verdict), c.lines);
  }
}

}  // namespace
}  // namespace civ
