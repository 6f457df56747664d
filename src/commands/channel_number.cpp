/*
 * Checks typed channel numbers and steps the selected channel up or down, wrapping at both ends.
 */
#include "commands/channel_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "screen/line_input.h"

namespace civ {

std::optional<int> ChannelNumber(float typed) {
  // Written as a negated test so that NaN, which fails every comparison, is refused before the
  // cast.
  if (!(typed >= kFirstChannel && typed <= kLastChannel)) return std::nullopt;
  if (std::trunc(typed) != typed) return std::nullopt;
  return static_cast<int>(typed);
}

// The cast drops any fraction; a step past kLastChannel lands on kFirstChannel.
int NextChannel(float selectedMemory) {
  const int next = static_cast<int>(selectedMemory) + 1;
  return next > kLastChannel ? kFirstChannel : next;
}

int PreviousChannel(float selectedMemory) {
  const int previous = static_cast<int>(selectedMemory) - 1;
  return previous < kFirstChannel ? kLastChannel : previous;
}

float LeadingSingle(std::string_view text) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Clamped first: narrowing a double the float range cannot hold is
  // undefined.
  return static_cast<float>(std::clamp(LeadingValue(text), -kLargest, kLargest));
}

}  // namespace civ
