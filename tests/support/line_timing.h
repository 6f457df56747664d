#pragma once

#include "link/civ_frame.h"
#include "platform/serial_port.h"
#include "platform/time.h"
#include "sim/receiver_model.h"

namespace civ::test {

// The pace of a session on the line, taken from the program's and the
// receiver model's own figures, so that expected times follow them.

// One byte on the line as the model paces it: ten bits at 1200 baud.
inline constexpr Micros kByteTime = sim::ReceiverModel::Options{}.byteTime;
static_assert(kByteTime == kLineByteTime, "the model's line is not at the ports' speed");
// From the end of a read to the model's answer starting out.
inline constexpr Micros kAnswerLatency = sim::ReceiverModel::Options{}.answerLatency;
// The pause after each frame of a run sent in a row.
inline constexpr Micros kFrameSpacingTime = SecondsToMicros(kFrameSpacing);

// A status request's waits: for the first byte back, then for the rest.
inline constexpr Micros kFirstByteWait = 100'000;
inline constexpr Micros kGatherTime = 200'000;
// One read answered (or echoed) on an idle line: its first byte comes back
// one byte time after the request goes out, then 0.2 s of gathering.
inline constexpr Micros kAnsweredRead = kByteTime + kGatherTime;
// A whole status request against a receiver that answers (or echoes).
inline constexpr Micros kAnsweredStatus = 2 * kAnsweredRead;
// A whole status request with nothing on the line.
inline constexpr Micros kSilentStatus = 2 * kFirstByteWait;

}  // namespace civ::test
