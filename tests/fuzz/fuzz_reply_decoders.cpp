// Bytes from the serial line: the decoders take anything.
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/reply_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  civ::DecodeFrequencyReply(bytes);
  civ::DecodeModeReply(bytes);
  return 0;
}
