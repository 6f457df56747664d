#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace civ {

struct LinkContext;
struct ReceiverProfile;

inline constexpr std::array<std::uint8_t, 2> Preamble{0xFE, 0xFE};
inline constexpr std::uint8_t EndOfMessage = 0xFD;

namespace civcmd {
inline constexpr std::uint8_t kReadFrequency = 0x03;
inline constexpr std::uint8_t kReadMode = 0x04;
inline constexpr std::uint8_t kSetFrequency = 0x05;
inline constexpr std::uint8_t kSetMode = 0x06;
inline constexpr std::uint8_t kSelectMemory = 0x08;
inline constexpr std::uint8_t kMemoryWrite = 0x09;
inline constexpr std::uint8_t kMemoryClear = 0x0B;
}  // namespace civcmd

// The pause between frames sent in a row, in seconds: the receiver is given
// time to act on one before the next arrives.
inline constexpr double kFrameSpacing = 0.2;

// FE FE, the receiver's address, ours, command, data, FD: FE FE 08 02 ...
// for the IC-R7000.
std::vector<std::uint8_t> BuildFrame(const ReceiverProfile& profile, std::uint8_t command,
                                     std::span<const std::uint8_t> data);

// The start of the receiver's answer to a read: FE FE, our address, the
// receiver's, the command. The receiver addresses its answers to the
// controller, so a copy of our own request seen on the line never matches.
std::array<std::uint8_t, 5> ReplyHeader(const ReceiverProfile& profile, std::uint8_t command);

// Puts one frame on the receiver link in a single write; waits for nothing
// and reads nothing. A failed write goes to the caller's failure policy; a
// frame it gives up is not sent, and false says so: a job that sends several
// frames in a row must not send the rest as if it had gone.
bool SendFrame(const LinkContext& context, std::uint8_t command,
               std::span<const std::uint8_t> data = {});
inline bool SendFrame(const LinkContext& context, std::uint8_t command,
                      std::initializer_list<std::uint8_t> data) {
  return SendFrame(context, command, std::span<const std::uint8_t>(data.begin(), data.size()));
}

}  // namespace civ
