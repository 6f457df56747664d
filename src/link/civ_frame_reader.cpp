/*
 * Rebuilds frames from a byte stream and reads the receiver's broadcast changes out of them. Feed
 * passes each byte to Take, which gathers a candidate in partial_ and judges it as a whole once FD
 * ends it. partial_ outlives the call, so a frame split over two reads is completed by the second.
 * DecodeTransceiveFrame keeps no state: it checks one finished frame against the profile.
 */
#include "link/civ_frame_reader.h"

#include "link/frequency_bcd.h"

namespace civ {
namespace {

constexpr std::uint8_t kPreambleByte = Preamble[0];
// FE FE to from command FD.
constexpr std::size_t kShortestFrame = 6;

}  // namespace

std::vector<CivFrame> CivFrameReader::Feed(std::span<const std::uint8_t> bytes) {
  std::vector<CivFrame> frames;
  for (const std::uint8_t byte : bytes)
    if (auto frame = Take(byte)) frames.push_back(std::move(*frame));
  return frames;
}

std::optional<CivFrame> CivFrameReader::Take(std::uint8_t byte) {
  if (byte == kPreambleByte) {
    if (!partial_.empty() && partial_.back() == kPreambleByte) {
      // FE FE FE 08 thus leaves FE FE 08, whatever was gathered before the preamble.
      partial_.assign(Preamble.begin(), Preamble.end());
      return std::nullopt;
    }
    // An FE inside a frame spoils it, unless the next byte makes it the
    // start of a new preamble; kept even when the frame has grown too long.
    if (partial_.size() + 1 >= kMaxFrameLength) partial_.clear();
    partial_.push_back(byte);
    return std::nullopt;
  }
  if (partial_.empty()) return std::nullopt;  // between frames
  if (partial_.size() == 1) {                 // a lone FE
    partial_.clear();
    return std::nullopt;
  }
  partial_.push_back(byte);
  if (byte != EndOfMessage) {
    // FD may still come as the 32nd byte; any other byte there drops the frame, and with partial_
    // empty the rest is skipped until an FE.
    if (partial_.size() >= kMaxFrameLength) partial_.clear();
    return std::nullopt;
  }
  std::optional<CivFrame> frame;
  bool clean = partial_.size() >= kShortestFrame;
  for (std::size_t k = 2; clean && k + 1 < partial_.size(); ++k)
    if (partial_[k] == kPreambleByte) clean = false;
  // Five bytes precede the data and FD follows it, so eleven bytes carry five of data.
  if (clean)
    frame = CivFrame{partial_[2], partial_[3], partial_[4],
                     std::vector<std::uint8_t>(partial_.begin() + 5, partial_.end() - 1)};
  partial_.clear();
  return frame;
}

std::optional<TransceiveUpdate> DecodeTransceiveFrame(const CivFrame& frame,
                                                      const ReceiverProfile& profile) {
  if (frame.to != kBroadcastAddress || frame.from != profile.receiverAddress) return std::nullopt;
  if (frame.command == civcmd::kTransceiveMode) {
    if (frame.data.empty() || frame.data.size() > 2) return std::nullopt;
    return TransceiveUpdate{TransceiveUpdate::Kind::Mode, 0, frame.data};
  }
  if (frame.command != civcmd::kTransceiveFrequency || frame.data.size() != profile.frequencyBytes)
    return std::nullopt;
  const auto hertz = BcdValue(frame.data);
  if (!hertz || *hertz == 0) return std::nullopt;
  return TransceiveUpdate{TransceiveUpdate::Kind::Frequency, *hertz, {}};
}

}  // namespace civ
