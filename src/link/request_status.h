#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace civ {

struct LinkContext;

// What came back after the frequency read (03) and the mode read (04), echo
// and all; nullopt for a read that not a byte came back to.
struct StatusAnswers {
  std::optional<std::vector<std::uint8_t>> frequency;
  std::optional<std::vector<std::uint8_t>> mode;
};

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
