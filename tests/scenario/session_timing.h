#pragma once

#include "platform/time.h"

namespace civ::test {

// The line's pace with the ReceiverModel's defaults: a byte every 8333 us,
// and a read's first echo byte one byte-time after the request goes out.
inline constexpr Micros kByte = 8'333;
inline constexpr Micros kGather = 200'000;
inline constexpr Micros kFirstByteWait = 100'000;
// One read answered (or echoed): the first byte, then 0.2 s of gathering.
inline constexpr Micros kAnsweredRead = kByte + kGather;
// A whole status request against a receiver that answers (or echoes).
inline constexpr Micros kAnsweredStatus = 2 * kAnsweredRead;
// A whole status request with nothing on the line.
inline constexpr Micros kSilentStatus = 2 * kFirstByteWait;

}  // namespace civ::test
