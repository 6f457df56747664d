/*
 * Turns bytes off the line into frames and frames into receiver status. Hear and HearGathered both
 * go through Feed, which hands each decoded transceive frame to Take. Take updates the heard value
 * at once and parks a copy as pending, which LineFreed later moves to the panel's status or drops.
 * A status read's answer clears the pending value of its own kind.
 */
#include "link/transceive_listener.h"

#include "link/civ_frame.h"
#include "link/gathered_frames.h"
#include "link/receiver_profile.h"
#include "model/controller_state.h"

namespace civ {
namespace {

// The panel takes a value heard while the line was held unless something it
// learnt later already stands there.
template <typename Known>
void ApplyIfNewer(std::optional<Known>& shown, std::optional<Known>& pending) {
  // A frame that followed the answer within one gathering carries the answer's own time, so a tie
  // goes to the pending value: with both at 500 it replaces the shown one, against a shown 501 it
  // is dropped.
  if (pending && (!shown || pending->at >= shown->at)) shown = std::move(pending);
  pending.reset();
}

}  // namespace

TransceiveListener::TransceiveListener(Platform& platform, ControllerState& state,
                                       const ReceiverProfile& profile)
    : platform_(platform), state_(state), profile_(profile) {}

void TransceiveListener::Hear(std::span<const std::uint8_t> bytes, bool lineFree) {
  Feed(bytes, std::nullopt, platform_.clock.Now());
  if (lineFree) LineFreed();
}

TransceiveListener::Gathered TransceiveListener::HearGathered(std::span<const std::uint8_t> bytes,
                                                              std::uint8_t readCommand,
                                                              Micros gatheredAt) {
  return Feed(bytes, readCommand, gatheredAt);
}

TransceiveListener::Gathered TransceiveListener::Feed(std::span<const std::uint8_t> bytes,
                                                      std::optional<std::uint8_t> readCommand,
                                                      Micros at) {
  Gathered gathered;
  for (const CivFrame& frame : reader_.Feed(bytes)) {
    if (auto update = DecodeTransceiveFrame(frame, profile_)) {
      Take(*update, at);
      gathered.volunteered = true;
      continue;
    }
    // Hear names no read command, so on that path a frame that is not a transceive frame ends
    // here.
    if (!readCommand || KindOf(frame, *readCommand, profile_) != HeardFrame::Kind::Answer) continue;
    // Frame order decides: a dial frame, the frequency answer and a second dial frame leave only
    // the second pending.
    gathered.answered = true;
    // The read's answer is newer than anything heard before it.
    if (*readCommand == civcmd::kReadFrequency) pendingFrequency_.reset();
    if (*readCommand == civcmd::kReadMode) pendingMode_.reset();
  }
  return gathered;
}

void TransceiveListener::Take(const TransceiveUpdate& update, Micros now) {
  ++framesHeard_;
  ReceiverStatus& status = state_.status;
  if (update.kind == TransceiveUpdate::Kind::Frequency) {
    status.heardFrequency = KnownFrequency{update.hertz, Learnt::Transceive, now};
    RememberReported(status, *status.heardFrequency);
    pendingFrequency_ = status.heardFrequency;
    return;
  }
  // A mode reported in one byte is looked up with EndOfMessage standing in for the second.
  const std::uint8_t second = update.mode.size() > 1 ? update.mode[1] : EndOfMessage;
  status.heardMode =
      KnownMode{profile_.ModeByReply(update.mode[0], second), {}, Learnt::Transceive, now};
  RememberReported(status, *status.heardMode);
  pendingMode_ = status.heardMode;
}

void TransceiveListener::LineFreed() {
  if (!pendingFrequency_ && !pendingMode_) return;
  // Dropped rather than kept, so that switching status checking on again does not bring an old
  // value to the panel.
  if (state_.statusCheckingDisabled) {
    pendingFrequency_.reset();
    pendingMode_.reset();
    return;
  }
  ApplyIfNewer(state_.status.frequency, pendingFrequency_);
  ApplyIfNewer(state_.status.mode, pendingMode_);
  // The status line shows it now, not at the next second.
  platform_.clock.watches().RequestRedraw();
}

}  // namespace civ
