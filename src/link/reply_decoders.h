#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/receiver_profile.h"

namespace civ {

// What the receiver's answers say, as values. Pure: fed whatever bytes were
// gathered, echoes and noise included; the first answer in them counts.

// The frequency in hertz; nullopt when there is no answer or its digits are
// all 0 (the receiver's way of saying "none").
std::optional<std::uint64_t> DecodeFrequencyReply(std::span<const std::uint8_t> bytes,
                                                  const ReceiverProfile& profile);
// One of the profile's modes; null when there is no answer or it names none.
const ModeCode* DecodeModeReply(std::span<const std::uint8_t> bytes,
                                const ReceiverProfile& profile);

}  // namespace civ
