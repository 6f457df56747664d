// Bytes from the serial line: the framing and the decoders take anything.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/civ_frame.h"
#include "link/gathered_frames.h"
#include "link/receiver_profile.h"
#include "link/reply_decoders.h"

namespace {

// What followed the first copy of the read's reply header in the bytes, at
// most five: the framing must find the same place as a plain search would.
void CheckWindow(std::span<const std::uint8_t> bytes, const civ::GatheredFrames& framed,
                 std::uint8_t command) {
  const auto header = civ::ReplyHeader(civ::R7000Profile(), command);
  const auto found = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
  if ((found != bytes.end()) != framed.afterFirstHeader.has_value()) __builtin_trap();
  if (found == bytes.end()) return;
  const auto rest = bytes.subspan(static_cast<std::size_t>(found - bytes.begin()) + header.size());
  const auto window = rest.first(std::min<std::size_t>(5, rest.size()));
  if (!std::ranges::equal(window, *framed.afterFirstHeader)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto& profile = civ::R7000Profile();
  const auto frequencyFrames = civ::FrameGathered(bytes, civ::civcmd::kReadFrequency, profile);
  CheckWindow(bytes, frequencyFrames, civ::civcmd::kReadFrequency);
  const auto hertz = civ::DecodeFrequencyReply(frequencyFrames);
  // Ten BCD digits at most: anything larger was read past the answer.
  if (hertz && *hertz >= 10'000'000'000ULL) __builtin_trap();
  const auto modeFrames = civ::FrameGathered(bytes, civ::civcmd::kReadMode, profile);
  CheckWindow(bytes, modeFrames, civ::civcmd::kReadMode);
  civ::DecodeModeReply(modeFrames, profile);
  return 0;
}
