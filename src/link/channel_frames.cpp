#include "link/channel_frames.h"

#include "link/link_context.h"
#include "link/receiver_link.h"

namespace civ {
namespace {

// The line fit to carry the channel again: the recovery's status request
// reopens a failed port, but not with status checking disabled, and a
// headless policy reopens nothing.
bool LineBack(const LinkContext& context) {
  ReceiverLink& link = context.station.link;
  if (!link.isOpen()) return false;
  if (!link.failed()) return true;
  return Retrying(context, StepKind::PortOpen, [&] { link.Reopen(context.platform); }) &&
         link.isOpen();
}

}  // namespace

bool SendChannelFrames(const LinkContext& context, const std::function<bool()>& frames) {
  const ReceiverLink::LineGuard lineHeld(context.station.link);
  for (int attempt = 1;; ++attempt) {
    if (frames()) return true;
    if (attempt == kChannelAttempts || !LineBack(context)) return false;
  }
}

}  // namespace civ
