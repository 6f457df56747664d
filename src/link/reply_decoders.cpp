#include "link/reply_decoders.h"

#include <algorithm>
#include <optional>
#include <string>

#include "link/civ_frame.h"
#include "link/mode_code.h"

namespace civ {
namespace {

const std::string kNone = " NONE";

// The answer's bytes after the first copy of its header, or nullopt when the
// header is nowhere in the bytes.
std::optional<std::span<const std::uint8_t>> AfterHeader(std::span<const std::uint8_t> bytes,
                                                         std::span<const std::uint8_t> header) {
  const auto found = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
  if (found == bytes.end()) return std::nullopt;
  return bytes.subspan(static_cast<std::size_t>(found - bytes.begin()) + header.size());
}

}  // namespace

std::string DecodeFrequencyReply(std::span<const std::uint8_t> bytes) {
  const auto data = AfterHeader(bytes, FrequencyReplyHeader);
  if (!data) return kNone;
  // Most significant pair last on the line: read the bytes backwards, high
  // half first, and stop at the first half-byte that is no decimal digit.
  const auto pairs = data->first(std::min<std::size_t>(5, data->size()));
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
  if (hertz == 0) return kNone;
  // Appended piece by piece: " " + a temporary makes GCC 12 at -O3 warn of
  // an overlapping copy (-Wrestrict) that cannot happen.
  std::string text = " ";
  if (hertz >= 1'000'000) text += std::to_string(hertz / 1'000'000);
  if (const auto fraction = hertz % 1'000'000; fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 6 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text + " MHz";
}

std::string DecodeModeReply(std::span<const std::uint8_t> bytes) {
  const auto data = AfterHeader(bytes, ModeReplyHeader);
  if (!data || data->size() < 2) return kNone;
  const ModeCode* mode = ModeByReply((*data)[0], (*data)[1]);
  return mode != nullptr ? std::string(mode->screenText) : kNone;
}

}  // namespace civ
