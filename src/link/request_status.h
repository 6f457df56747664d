#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace civ {

struct Session;

// Reads the receiver's frequency and mode into frequencyText and modeText;
// does nothing while status checking is disabled.
void RequestStatus(Session& session);

// " 145.525 MHz" from the first frequency answer in the bytes; " NONE" when
// there is none or its digits are all 0.
std::string DecodeFrequencyReply(std::span<const std::uint8_t> bytes);
// "AM ", "FM ", "FMn", "SSB" from the first mode answer; " NONE" otherwise.
std::string DecodeModeReply(std::span<const std::uint8_t> bytes);

}  // namespace civ
