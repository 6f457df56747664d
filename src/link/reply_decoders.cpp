/*
 * Turns the bytes after a read's first answer header into a frequency or a mode.
 */
#include "link/reply_decoders.h"

#include "link/frequency_bcd.h"
#include "link/receiver_profile.h"

namespace civ {

std::optional<std::uint64_t> DecodeFrequencyReply(const GatheredFrames& read) {
  if (!read.afterFirstHeader) return std::nullopt;
  const std::uint64_t hertz = ReadBcd(*read.afterFirstHeader).value;
  if (hertz == 0) return std::nullopt;
  return hertz;
}

const ModeCode* DecodeModeReply(const GatheredFrames& read, const ReceiverProfile& profile) {
  // Two bytes are needed even for a one-byte mode: 05 FD is FM, 05 02 narrow FM.
  if (!read.afterFirstHeader || read.afterFirstHeader->size() < 2) return nullptr;
  const auto& data = *read.afterFirstHeader;
  return profile.ModeByReply(data[0], data[1]);
}

}  // namespace civ
