#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/civ_frame.h"
#include "link/receiver_profile.h"

namespace civ {

// One complete frame as it came off the line: FE FE, to, from, command,
// data, FD.
struct CivFrame {
  std::uint8_t to = 0;
  std::uint8_t from = 0;
  std::uint8_t command = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const CivFrame&) const = default;
};

// Finds the frames in what the receiver's line delivers, fed in whatever
// pieces the reads return. Pure and bounded: it holds at most one frame in
// the making, never more than kMaxFrameLength bytes.
//
// Dropped, each without disturbing the frame after it: bytes between frames,
// a lone FE, a frame too short to name a command, one with FE inside it, one
// longer than kMaxFrameLength (the rest of it is skipped up to the next
// preamble), and a frame cut short by a new preamble (FE FE always starts
// over, so more than two FE in a row are one preamble).
class CivFrameReader {
 public:
  // Far above the longest frame the receiver sends (eleven bytes): anything
  // longer is noise.
  static constexpr std::size_t kMaxFrameLength = 32;

  // The frames these bytes complete, in the order they ended.
  std::vector<CivFrame> Feed(std::span<const std::uint8_t> bytes);
  // The same for one byte: the frame it completes, if any.
  std::optional<CivFrame> Take(std::uint8_t byte);
  // Forgets a frame in the making, as when the port's input was discarded.
  void Reset() { partial_.clear(); }
  bool midFrame() const { return !partial_.empty(); }
  // The bytes of the frame in the making, from its preamble on: a frame
  // that begins here begins with FE FE, however many FE came before.
  std::span<const std::uint8_t> frameInTheMaking() const { return partial_; }

 private:
  std::vector<std::uint8_t> partial_;  // from its preamble on
};

// What a transceive frame from the receiver says: the receiver volunteers
// it, addressed to every controller (00), when its own dial or mode keys
// change the VFO.
struct TransceiveUpdate {
  enum class Kind { Frequency, Mode };
  Kind kind = Kind::Frequency;
  std::uint64_t hertz = 0;         // Frequency: above 0
  std::vector<std::uint8_t> mode;  // Mode: one or two bytes, as command 06 takes them
  bool operator==(const TransceiveUpdate&) const = default;
};

inline constexpr std::uint8_t kBroadcastAddress = 0x00;
namespace civcmd {
inline constexpr std::uint8_t kTransceiveFrequency = 0x00;
inline constexpr std::uint8_t kTransceiveMode = 0x01;
}  // namespace civcmd

// A frequency frame (00, the profile's BCD bytes, least significant pair
// first) or a mode frame (01, one or two bytes) from the profile's receiver
// to 00. Anything else gives nullopt: another sender or addressee, another
// command, the wrong length, a half-byte that is no digit, or a frequency
// of 0.
std::optional<TransceiveUpdate> DecodeTransceiveFrame(const CivFrame& frame,
                                                      const ReceiverProfile& profile);

}  // namespace civ
