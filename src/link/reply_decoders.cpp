#include "link/reply_decoders.h"

#include <algorithm>

#include "link/civ_frame.h"

namespace civ {
namespace {

// The answer's bytes after the first copy of its header, or nullopt when the
// header is nowhere in the bytes.
std::optional<std::span<const std::uint8_t>> AfterHeader(std::span<const std::uint8_t> bytes,
                                                         std::span<const std::uint8_t> header) {
  const auto found = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
  if (found == bytes.end()) return std::nullopt;
  return bytes.subspan(static_cast<std::size_t>(found - bytes.begin()) + header.size());
}

}  // namespace

std::optional<std::uint64_t> DecodeFrequencyReply(std::span<const std::uint8_t> bytes,
                                                  const ReceiverProfile& profile) {
  const auto header = ReplyHeader(profile, civcmd::kReadFrequency);
  const auto data = AfterHeader(bytes, header);
  if (!data) return std::nullopt;
  // Most significant pair last on the line: read the bytes backwards, high
  // half first, and stop at the first half-byte that is no decimal digit.
  const auto pairs = data->first(std::min(profile.frequencyBytes, data->size()));
  std::uint64_t hertz = 0;
  bool digitsEnded = false;
  for (auto byteAt = pairs.rbegin(); byteAt != pairs.rend() && !digitsEnded; ++byteAt) {
    const std::uint8_t byte = *byteAt;
    for (const unsigned digit :
         {static_cast<unsigned>(byte >> 4), static_cast<unsigned>(byte & 0x0F)}) {
      if (digit > 9) {
        digitsEnded = true;
        break;
      }
      hertz = hertz * 10 + digit;
    }
  }
  if (hertz == 0) return std::nullopt;
  return hertz;
}

const ModeCode* DecodeModeReply(std::span<const std::uint8_t> bytes,
                                const ReceiverProfile& profile) {
  const auto header = ReplyHeader(profile, civcmd::kReadMode);
  const auto data = AfterHeader(bytes, header);
  if (!data || data->size() < 2) return nullptr;
  return profile.ModeByReply((*data)[0], (*data)[1]);
}

}  // namespace civ
