#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/civ_frame_reader.h"

namespace civ {

struct ReceiverProfile;

// A whole frame among what came back after a read request, told apart by
// who sent it to whom.
struct HeardFrame {
  enum class Kind {
    Echo,        // our own request, come back on the shared line
    Answer,      // the receiver's answer to the read, addressed to us
    Transceive,  // the receiver's own news of its VFO, to every controller
    Noise,       // any other frame
  };
  Kind kind = Kind::Noise;
  CivFrame frame;
  bool operator==(const HeardFrame&) const = default;
};

HeardFrame::Kind KindOf(const CivFrame& frame, std::uint8_t readCommand,
                        const ReceiverProfile& profile);

// What one read gathered, framed once.
struct GatheredFrames {
  // The whole frames, in the order they ended.
  std::vector<HeardFrame> frames;
  // Bytes in no whole frame: noise between frames, a frame spoilt, cut
  // short or too long.
  bool strayBytes = false;
  // Where the read's reply header first began a frame, whole or not: the
  // bytes that followed the header on the line, at most a frequency's
  // width, wherever that frame ended. The status read takes its answer from
  // these alone: a frame cut short still says what it holds, and a whole
  // answer after it is not looked at. nullopt when no frame began with the
  // header.
  std::optional<std::vector<std::uint8_t>> afterFirstHeader;
};

// Pure: the bytes that came back after the request for `readCommand` (03
// or 04), echo and noise included, on their own.
GatheredFrames FrameGathered(std::span<const std::uint8_t> bytes, std::uint8_t readCommand,
                             const ReceiverProfile& profile);

}  // namespace civ
