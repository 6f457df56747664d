#include "link/select_memory_channel.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/request_status.h"
#include "model/controller_state.h"

namespace civ {

bool SelectMemoryChannel(const LinkContext& context, int channel) {
  const std::uint8_t channelByte = ChannelByte(channel);
  ControllerState& state = context.state;
  state.status.selectedChannel = channel;
  state.status.channelAt = context.platform.clock.Now();
  const bool sent = SendFrame(context, civcmd::kSelectMemory, {channelByte});
  if (state.StatusRequestsHeld()) return sent;
  RequestStatus(context);
  if (state.statusCheckingDisabled) state.status.Forget();
  return sent;
}

}  // namespace civ
