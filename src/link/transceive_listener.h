#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/civ_frame_reader.h"
#include "model/receiver_status.h"
#include "platform/platform.h"

namespace civ {

struct ControllerState;
struct ReceiverProfile;

// What the receiver tells the bus of its own accord when its dial or mode
// keys change the VFO, taken into the live model. Every byte the link reads
// off the line passes through it in the order it arrived, whoever read it:
// the idle listener, the reopen before it discards the input, a status
// read's gathering.
//
// A frame always updates what was heard (heardFrequency, heardMode). The
// panel takes it at once while the line is free; one heard while a job
// holds the line waits for the line to come free, and goes only if nothing
// newer reached the panel meanwhile: a status read's answer that came after
// it wins. While status checking is disabled the panel shows what the
// operator typed and no frame reaches it.
class TransceiveListener {
 public:
  TransceiveListener(Platform& platform, ControllerState& state, const ReceiverProfile& profile);

  // Bytes off the line, in order of arrival, the frame in the making kept
  // across calls.
  void Hear(std::span<const std::uint8_t> bytes, bool lineFree);
  // What a status read gathered after its request for `readCommand`: a
  // frame heard before the answer is older than the answer.
  struct Gathered {
    bool answered = false;     // the whole answer was among the bytes
    bool volunteered = false;  // so was a frame of the receiver's own
  };
  // `gatheredAt` is the time the read's answer is stamped with: every frame
  // among the bytes is stamped the same, so that the answer's place among
  // them, not the order of two clock readings, tells which is newer.
  Gathered HearGathered(std::span<const std::uint8_t> bytes, std::uint8_t readCommand,
                        Micros gatheredAt);
  // The port's input was thrown away: a frame in the making is gone with it.
  void InputDiscarded() { reader_.Reset(); }
  // The line came free: what was heard while it was held goes to the panel.
  void LineFreed();

  // Complete transceive frames heard so far.
  std::uint64_t framesHeard() const { return framesHeard_; }

 private:
  Gathered Feed(std::span<const std::uint8_t> bytes, std::optional<std::uint8_t> readCommand,
                Micros at);
  void Take(const TransceiveUpdate& update, Micros at);

  Platform& platform_;
  ControllerState& state_;
  const ReceiverProfile& profile_;
  CivFrameReader reader_;
  // Heard while the line was held, for the panel when it comes free.
  std::optional<KnownFrequency> pendingFrequency_;
  std::optional<KnownMode> pendingMode_;
  std::uint64_t framesHeard_ = 0;
};

}  // namespace civ
