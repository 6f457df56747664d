#pragma once

#include <optional>
#include <string_view>

namespace civ {

// The memory channels a headless job works on, first to last.
struct ChannelRange {
  int first = 1;
  int last = 99;
  bool operator==(const ChannelRange&) const = default;
};

// "A-B" as the channels A to B, each a whole number from 1 to 99 and A not
// above B; anything else, nullopt.
std::optional<ChannelRange> ParseChannelRange(std::string_view text);

}  // namespace civ
