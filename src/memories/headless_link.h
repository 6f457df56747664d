#pragma once

#include "link/link_context.h"
#include "link/receiver_link.h"
#include "model/controller_state.h"

namespace civ {

// The receiver's line for a headless job on the memory channels: a state and
// a link of its own, no failure policy (a failed step throws, and the job
// ends with its report), the per-frame status requests held back, since the
// job reads each channel itself, and the line held for the whole run.
struct HeadlessLink {
  explicit HeadlessLink(Platform& platform) : context{platform, link, state} {}
  HeadlessLink(const HeadlessLink&) = delete;
  HeadlessLink& operator=(const HeadlessLink&) = delete;

  ControllerState state;
  ReceiverLink link{R7000Profile()};
  const LinkContext context;
  const StatusHold::Guard statusHeld{state.hold};
  const ReceiverLink::LineGuard lineHeld{link};
};

}  // namespace civ
