#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace civ {

struct Session;

inline constexpr std::array<std::uint8_t, 2> Preamble{0xFE, 0xFE};
inline constexpr std::uint8_t ReceiverAddress = 0x08;
inline constexpr std::uint8_t ControllerAddress = 0x02;
inline constexpr std::uint8_t EndOfMessage = 0xFD;
// The receiver addresses its answers to the controller, so a copy of our own
// request seen on the line never matches these.
inline constexpr std::array<std::uint8_t, 5> FrequencyReplyHeader{0xFE, 0xFE, 0x02, 0x08, 0x03};
inline constexpr std::array<std::uint8_t, 5> ModeReplyHeader{0xFE, 0xFE, 0x02, 0x08, 0x04};

namespace civcmd {
inline constexpr std::uint8_t kReadFrequency = 0x03;
inline constexpr std::uint8_t kReadMode = 0x04;
inline constexpr std::uint8_t kSetFrequency = 0x05;
inline constexpr std::uint8_t kSetMode = 0x06;
inline constexpr std::uint8_t kSelectMemory = 0x08;
inline constexpr std::uint8_t kMemoryWrite = 0x09;
inline constexpr std::uint8_t kMemoryClear = 0x0B;
}  // namespace civcmd

inline constexpr std::size_t kMaxFrameData = 5;
// The pause between frames sent in a row, in seconds: the receiver is given
// time to act on one before the next arrives.
inline constexpr double kFrameSpacing = 0.2;

// FE FE 08 02, command, data, FD.
std::vector<std::uint8_t> BuildFrame(std::uint8_t command, std::span<const std::uint8_t> data);

// Puts one frame on the receiver link in a single write; waits for nothing
// and reads nothing. A failed write goes to the failure handler; a frame it
// gives up is not sent.
void SendFrame(Session& session, std::uint8_t command, std::span<const std::uint8_t> data = {});
inline void SendFrame(Session& session, std::uint8_t command,
                      std::initializer_list<std::uint8_t> data) {
  SendFrame(session, command, std::span<const std::uint8_t>(data.begin(), data.size()));
}

}  // namespace civ
