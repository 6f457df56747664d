#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/time.h"

namespace civ {

struct ModeCode;

// How a value of the receiver's status came to be known.
enum class Learnt {
  ReadBack,    // the receiver answered a status read
  Sent,        // only sent: what the operator or a client asked for
  Transceive,  // the receiver told the bus of its own accord
};

// The VFO frequency as last known. `hertz` is empty when the receiver
// answered with none. How the operator typed a sent one is the screen's
// (TypedFrequency).
struct KnownFrequency {
  std::optional<std::uint64_t> hertz;
  Learnt how = Learnt::ReadBack;
  Micros at = 0;
};

// The mode as last known. `mode` is null when the receiver answered with
// none, or when a sent mode names none of the receiver's; `sentText` is how
// a sent mode was given (the mode menu's text, a directory entry's).
struct KnownMode {
  const ModeCode* mode = nullptr;
  std::string sentText;
  Learnt how = Learnt::ReadBack;
  Micros at = 0;
};

// The one live model of the receiver, written by the link and the commands,
// formatted by the status panel, the network replies and the memory jobs
// each their own way. An empty item is not known at all.
struct ReceiverStatus {
  std::optional<KnownFrequency> frequency;
  std::optional<KnownMode> mode;
  // The memory channel selected last; 0 before any selection.
  int selectedChannel = 0;
  Micros channelAt = 0;
  // What the receiver last told the bus of its own accord (transceive),
  // kept apart as well: while status checking is disabled the panel shows
  // what the operator typed, but a network client still reads the dial.
  std::optional<KnownFrequency> heardFrequency;
  std::optional<KnownMode> heardMode;
  // The last frequency and mode the receiver reported with a value, read
  // back or heard. A blank channel reports neither; a network client is
  // then answered these, as Hamlib's rigctld answers from its cache, while
  // the panel shows NONE.
  std::optional<std::uint64_t> reportedHertz;
  const ModeCode* reportedMode = nullptr;

  // Forgets what the panel shows; what was heard stays.
  void Forget() {
    frequency.reset();
    mode.reset();
  }
};

// The newer of what is shown and what was heard; null when neither is
// known. A tie goes to what is shown.
template <typename Known>
const Known* Newer(const std::optional<Known>& shown, const std::optional<Known>& heard) {
  if (!heard) return shown ? &*shown : nullptr;
  if (!shown) return &*heard;
  return heard->at > shown->at ? &*heard : &*shown;
}

// The newest of what is known and what was heard, for readers that follow
// the receiver whatever the panel shows (a network client).
inline const KnownFrequency* NewestFrequency(const ReceiverStatus& status) {
  return Newer(status.frequency, status.heardFrequency);
}
inline const KnownMode* NewestMode(const ReceiverStatus& status) {
  return Newer(status.mode, status.heardMode);
}

// Keeps a value the receiver reported, when it carries one.
inline void RememberReported(ReceiverStatus& status, const KnownFrequency& reported) {
  if (reported.hertz) status.reportedHertz = reported.hertz;
}
inline void RememberReported(ReceiverStatus& status, const KnownMode& reported) {
  if (reported.mode != nullptr) status.reportedMode = reported.mode;
}

}  // namespace civ
