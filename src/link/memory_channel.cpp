#include "link/memory_channel.h"

#include <cmath>
#include <stdexcept>

namespace civ {

std::optional<int> ChannelNumber(float typed) {
  if (!(typed >= kFirstChannel && typed <= kLastChannel)) return std::nullopt;
  if (std::trunc(typed) != typed) return std::nullopt;
  return static_cast<int>(typed);
}

int NextChannel(int selectedChannel) {
  const int next = selectedChannel + 1;
  return next > kLastChannel ? kFirstChannel : next;
}

int PreviousChannel(int selectedChannel) {
  const int previous = selectedChannel - 1;
  return previous < kFirstChannel ? kLastChannel : previous;
}

std::uint8_t ChannelByte(int channel) {
  // Every caller refuses other numbers at its prompt; a byte for any other
  // number would select a channel the operator never asked for.
  if (channel < kFirstChannel || channel > kLastChannel)
    throw std::out_of_range("memory channel outside 1..99");
  return static_cast<std::uint8_t>(channel / 10 * 16 + channel % 10);
}

}  // namespace civ
