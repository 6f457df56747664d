#include "link/memory_channel.h"

#include <cmath>
#include <stdexcept>

#include "link/receiver_profile.h"

namespace civ {

std::optional<int> ChannelNumber(const ReceiverProfile& profile, float typed) {
  if (!(typed >= profile.firstChannel && typed <= profile.lastChannel)) return std::nullopt;
  if (std::trunc(typed) != typed) return std::nullopt;
  return static_cast<int>(typed);
}

int NextChannel(const ReceiverProfile& profile, int selectedChannel) {
  const int next = selectedChannel + 1;
  return next > profile.lastChannel ? profile.firstChannel : next;
}

int PreviousChannel(const ReceiverProfile& profile, int selectedChannel) {
  const int previous = selectedChannel - 1;
  return previous < profile.firstChannel ? profile.lastChannel : previous;
}

std::uint8_t ChannelByte(const ReceiverProfile& profile, int channel) {
  // Every caller refuses other numbers at its prompt; a byte for any other
  // number would select a channel the operator never asked for.
  if (!profile.HasChannel(channel)) throw std::out_of_range("no such memory channel");
  return static_cast<std::uint8_t>(channel / 10 * 16 + channel % 10);
}

}  // namespace civ
