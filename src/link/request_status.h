#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/time.h"

namespace civ {

// A read's waits, in seconds: for the first byte back after the request,
// then for the rest of the answer from that byte.
inline constexpr double kFirstByteWait = 0.1;
inline constexpr double kGatherWait = 0.2;

struct LinkContext;
struct ReceiverProfile;
struct ReceiverStatus;
class ReceiverLink;

// What came back after the frequency read (03) and the mode read (04), echo
// and all; nullopt for a read that not a byte came back to.
struct StatusAnswers {
  std::optional<std::vector<std::uint8_t>> frequency;
  std::optional<std::vector<std::uint8_t>> mode;
};

// One read of a status request once its gathering is over: what came back
// (nullopt when not a byte did), whether a frame the receiver volunteered
// pushed the answer past the gathering (what was gathered of it would
// decode to a wrong value), and when the gathering ended: the answer's time,
// and that of every frame the receiver volunteered among it.
struct StatusRead {
  std::optional<std::vector<std::uint8_t>> bytes;
  bool answerCutShort = false;
  Micros at = 0;
};
// The gathered bytes of the read for `command` (03 or 04) through the
// link's listener, which hears any frame the receiver volunteered among them.
StatusRead HearStatusRead(ReceiverLink& link, std::uint8_t command,
                          std::optional<std::vector<std::uint8_t>> gathered, Micros at);
// The read's answer into the live status, as read back.
void TakeStatusRead(ReceiverStatus& status, const ReceiverProfile& profile, std::uint8_t command,
                    const StatusRead& read);

// Reads the receiver's frequency and mode into the live status, as read
// back, holding the line for both reads; does nothing while status checking
// is disabled. The caller's notice, if any, is told when it starts and when
// the mode came back.
void RequestStatus(const LinkContext& context);

// The two reads of a status request without the screen: the link reopened,
// then each request and what gathered after it, for callers that decode the
// bytes themselves. Runs whether or not status checking is disabled.
StatusAnswers ReadStatusAnswers(const LinkContext& context);

}  // namespace civ
