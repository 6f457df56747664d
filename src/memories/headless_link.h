#pragma once

#include "link/link_context.h"
#include "link/station.h"

namespace civ {

// The receiver's line for a headless job on the memory channels: a station
// of its own that hears no transceive frames (the job's reads take every
// byte), the Rethrow policy (a failed step ends the job with its report,
// the port marked failed for the job's last look at it), the per-frame status requests held back,
// since the job reads each channel itself, and the line held for the whole run.
struct HeadlessLink {
  explicit HeadlessLink(Platform& platform)
      : station(platform, R7000Profile(), Station::Hearing::Nothing),
        context{platform, station, failures} {}
  HeadlessLink(const HeadlessLink&) = delete;
  HeadlessLink& operator=(const HeadlessLink&) = delete;

  Station station;
  Rethrow failures;
  const LinkContext context;
  const StatusHold::Guard statusHeld{station.state.hold};
  const ReceiverLink::LineGuard lineHeld{station.link};
};

}  // namespace civ
