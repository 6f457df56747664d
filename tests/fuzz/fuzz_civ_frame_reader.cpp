// Bytes from the serial line, cut into reads where the input says: the
// frames found must not depend on the cuts, and each stays within bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "link/civ_frame_reader.h"
#include "link/gathered_frames.h"
#include "link/receiver_profile.h"

namespace {

std::vector<civ::CivFrame> Checked(std::vector<civ::CivFrame> frames) {
  for (const auto& frame : frames) {
    if (frame.data.size() + 6 > civ::CivFrameReader::kMaxFrameLength) __builtin_trap();
    civ::DecodeTransceiveFrame(frame, civ::R7000Profile());
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte seeds the lengths of the reads.
  unsigned cut = data[0];
  const std::span<const std::uint8_t> line(data + 1, size - 1);

  civ::CivFrameReader whole;
  const auto expected = Checked(whole.Feed(line));

  civ::CivFrameReader pieces;
  std::vector<civ::CivFrame> found;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = std::min<std::size_t>(cut % 13 + 1, line.size() - at);
    cut = cut * 37 + 11;
    for (auto& frame : Checked(pieces.Feed(line.subspan(at, length)))) found.push_back(frame);
    at += length;
  }
  if (found != expected) __builtin_trap();
  // A read's framing finds the same frames.
  const auto gathered = civ::FrameGathered(line, 0x03, civ::R7000Profile());
  if (gathered.frames.size() != expected.size()) __builtin_trap();
  for (std::size_t k = 0; k < expected.size(); ++k)
    if (gathered.frames[k].frame != expected[k]) __builtin_trap();
  if (whole.midFrame() != pieces.midFrame()) __builtin_trap();
  return 0;
}
