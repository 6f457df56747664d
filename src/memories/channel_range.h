#pragma once

#include <optional>
#include <string_view>

#include "link/memory_channel.h"

namespace civ {

// The memory channels a headless job works on, both ends included.
struct ChannelRange {
  int first = kFirstChannel;
  int last = kLastChannel;

  int Count() const { return last - first + 1; }
  bool operator==(const ChannelRange&) const = default;
};

// "A-B" in decimal, each a channel of the receiver and A no more than B;
// nothing for any other text.
std::optional<ChannelRange> ParseChannelRange(std::string_view text);

}  // namespace civ
