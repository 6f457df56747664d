#pragma once

#include <cstdint>
#include <optional>

namespace civ {

inline constexpr int kFirstChannel = 1;
inline constexpr int kLastChannel = 99;

// A typed channel number as a channel the receiver has: a whole number from
// 1 to 99, else nullopt. A fraction such as 5.5 is refused like an
// out-of-range number rather than rounded, so the channel byte always holds
// the very channel the operator typed.
std::optional<int> ChannelNumber(float typed);

// The channel after the selected one (0 before any selection), 99 wrapping
// to 1: what U selects and what L suggests.
int NextChannel(int selectedChannel);
// The channel before it, 1 wrapping to 99 (and none giving 99): what D selects.
int PreviousChannel(int selectedChannel);

// The channel as the receiver takes it: one packed-BCD byte, 12 gives 0x12.
// Throws std::out_of_range outside 1..99.
std::uint8_t ChannelByte(int channel);

}  // namespace civ
