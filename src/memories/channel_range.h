#pragma once

#include <optional>
#include <string_view>

namespace civ {

// The command line is read before a station is built, so it knows the
// channels of the one receiver it drives: 1 to 99.
inline constexpr int kCommandLineFirstChannel = 1;
inline constexpr int kCommandLineLastChannel = 99;

// The memory channels a headless job works on, both ends included.
struct ChannelRange {
  int first = kCommandLineFirstChannel;
  int last = kCommandLineLastChannel;

  int Count() const { return last - first + 1; }
  bool operator==(const ChannelRange&) const = default;
};

// "A-B" in decimal, each a channel of the receiver and A no more than B;
// nothing for any other text.
std::optional<ChannelRange> ParseChannelRange(std::string_view text);

}  // namespace civ
