// Bytes from the serial line: the decoders take anything.
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/receiver_profile.h"
#include "link/reply_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto hertz = civ::DecodeFrequencyReply(bytes, civ::R7000Profile());
  // Ten BCD digits at most: anything larger was read past the answer.
  if (hertz && *hertz >= 10'000'000'000ULL) __builtin_trap();
  civ::DecodeModeReply(bytes, civ::R7000Profile());
  return 0;
}
