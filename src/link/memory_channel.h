#pragma once

#include <cstdint>
#include <optional>

namespace civ {

struct ReceiverProfile;

// A typed channel number as a channel the receiver has: a whole number in
// the profile's range (1 to 99), else nullopt. A fraction such as 5.5 is
// refused like an out-of-range number rather than rounded, so the channel
// byte always holds the very channel the operator typed.
std::optional<int> ChannelNumber(const ReceiverProfile& profile, float typed);

// The channel after the selected one (0 before any selection), the last
// wrapping to the first: what U selects and what L suggests.
int NextChannel(const ReceiverProfile& profile, int selectedChannel);
// The channel before it, the first wrapping to the last (and none giving the
// last): what D selects.
int PreviousChannel(const ReceiverProfile& profile, int selectedChannel);

// The channel as the receiver takes it: one packed-BCD byte, 12 gives 0x12.
// Throws std::out_of_range outside the profile's channels.
std::uint8_t ChannelByte(const ReceiverProfile& profile, int channel);

}  // namespace civ
