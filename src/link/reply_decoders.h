#pragma once

#include <cstdint>
#include <optional>

#include "link/gathered_frames.h"

namespace civ {

struct ModeCode;
struct ReceiverProfile;

// What the receiver's answers to the status read say, as values. Pure: fed
// what a read gathered, framed; the first answer in it counts, read from
// the bytes after its header.

// The frequency in hertz: the digits up to the first half-byte that is no
// digit. nullopt when there is no answer or its digits make 0 (the
// receiver's way of saying "none").
std::optional<std::uint64_t> DecodeFrequencyReply(const GatheredFrames& read);
// One of the profile's modes; null when there is no answer or it names none.
const ModeCode* DecodeModeReply(const GatheredFrames& read, const ReceiverProfile& profile);

}  // namespace civ
