#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace civ {

// What the receiver's answers say, for the status panel. Pure: fed whatever
// bytes were gathered, echoes and noise included.

// " 145.525 MHz" from the first frequency answer in the bytes; " NONE" when
// there is none or its digits are all 0.
std::string DecodeFrequencyReply(std::span<const std::uint8_t> bytes);
// "AM ", "FM ", "FMn", "SSB" from the first mode answer; " NONE" otherwise.
std::string DecodeModeReply(std::span<const std::uint8_t> bytes);

}  // namespace civ
