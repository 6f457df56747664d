#include "link/gathered_frames.h"

#include <algorithm>

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/receiver_profile.h"

namespace civ {
namespace {

// FE FE, to, from, command and FD around the data.
constexpr std::size_t kFrameOverhead = 6;

}  // namespace

HeardFrame::Kind KindOf(const CivFrame& frame, std::uint8_t readCommand,
                        const ReceiverProfile& profile) {
  using Kind = HeardFrame::Kind;
  if (DecodeTransceiveFrame(frame, profile)) return Kind::Transceive;
  if (frame.command != readCommand) return Kind::Noise;
  if (frame.to == profile.receiverAddress && frame.from == profile.controllerAddress &&
      frame.data.empty())
    return Kind::Echo;
  if (frame.to == profile.controllerAddress && frame.from == profile.receiverAddress)
    return Kind::Answer;
  return Kind::Noise;
}

GatheredFrames FrameGathered(std::span<const std::uint8_t> bytes, std::uint8_t readCommand,
                             const ReceiverProfile& profile) {
  GatheredFrames gathered;
  const auto header = ReplyHeader(profile, readCommand);
  CivFrameReader reader;
  std::size_t inFrames = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (auto frame = reader.Take(bytes[at])) {
      inFrames += frame->data.size() + kFrameOverhead;
      const HeardFrame::Kind kind = KindOf(*frame, readCommand, profile);
      gathered.frames.push_back({kind, std::move(*frame)});
    }
    // The reader starts every frame afresh at FE FE, so the first frame it
    // holds as the header is the header's first copy in the bytes.
    if (!gathered.afterFirstHeader && std::ranges::equal(reader.frameInTheMaking(), header)) {
      const auto rest = bytes.subspan(at + 1);
      const auto taken = rest.first(std::min(rest.size(), profile.frequencyBytes));
      gathered.afterFirstHeader.emplace(taken.begin(), taken.end());
    }
  }
  gathered.strayBytes = inFrames != bytes.size();
  return gathered;
}

}  // namespace civ
