#include <algorithm>
#include <string>

#include "link/civ_frame.h"
#include "link/mode_code.h"
#include "link/request_status.h"

namespace civ {
namespace {

const std::string kNone = " NONE";

// Where the answer's bytes after the header begin, or end() when the header
// is nowhere in the bytes.
std::span<const std::uint8_t>::iterator AfterHeader(std::span<const std::uint8_t> bytes,
                                                    std::span<const std::uint8_t> header) {
  auto found = std::search(bytes.begin(), bytes.end(), header.begin(), header.end());
  return found == bytes.end() ? bytes.end() : found + static_cast<std::ptrdiff_t>(header.size());
}

}  // namespace

std::string DecodeFrequencyReply(std::span<const std::uint8_t> bytes) {
  if (std::search(bytes.begin(), bytes.end(), FrequencyReplyHeader.begin(),
                  FrequencyReplyHeader.end()) == bytes.end())
    return kNone;
  const auto data = AfterHeader(bytes, FrequencyReplyHeader);
  const auto count = std::min<std::ptrdiff_t>(5, bytes.end() - data);
  // Most significant pair last on the line: read the bytes backwards, high
  // half first, and stop at the first half-byte that is no decimal digit.
  std::uint64_t hertz = 0;
  bool digitsEnded = false;
  for (auto i = count - 1; i >= 0 && !digitsEnded; --i) {
    const std::uint8_t byte = data[i];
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
  std::string text = " " + (hertz >= 1'000'000 ? std::to_string(hertz / 1'000'000) : "");
  if (const auto fraction = hertz % 1'000'000; fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 6 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text + " MHz";
}

std::string DecodeModeReply(std::span<const std::uint8_t> bytes) {
  if (std::search(bytes.begin(), bytes.end(), ModeReplyHeader.begin(), ModeReplyHeader.end()) ==
      bytes.end())
    return kNone;
  const auto data = AfterHeader(bytes, ModeReplyHeader);
  if (bytes.end() - data < 2) return kNone;
  const ModeCode* mode = ModeByReply(data[0], data[1]);
  return mode != nullptr ? std::string(mode->screenText) : kNone;
}

}  // namespace civ
