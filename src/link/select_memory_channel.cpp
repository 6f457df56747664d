/*
 * Sends a channel select and keeps the live status in step with it, following the frame with a
 * status read unless such requests are held.
 */
#include "link/select_memory_channel.h"
#include "link/receiver_link.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/request_status.h"
#include "link/sent_status.h"
#include "model/controller_state.h"

namespace civ {

bool SendChannelSelect(const LinkContext& context, int channel) {
  const std::uint8_t channelByte = ChannelByte(context.station.link.profile(), channel);
  if (!SendFrame(context, civcmd::kSelectMemory, {channelByte})) return false;
  ControllerState& state = context.station.state;
  state.status.selectedChannel = channel;
  state.status.channelAt = context.platform.clock.Now();
  return true;
}

bool SelectMemoryChannel(const LinkContext& context, int channel) {
  ControllerState& state = context.station.state;
  const bool sent = SendChannelSelect(context, channel);
  if (state.StatusRequestsHeld()) return sent;
  RequestStatus(context);
  // Read and record complement each other: RequestStatus returns at once while checking is
  // disabled, and only then does RecordSentChannel forget the old values.
  if (sent) RecordSentChannel(context);
  return sent;
}

}  // namespace civ
