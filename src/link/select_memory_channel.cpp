#include "link/select_memory_channel.h"

#include "link/civ_frame.h"
#include "link/memory_channel.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/session.h"

namespace civ {

void SelectMemoryChannel(Session& session, int channel) {
  const std::uint8_t channelByte = ChannelByte(channel);
  ControllerState& state = session.state;
  state.selectedMemory = static_cast<float>(channel);
  SendFrame(session, civcmd::kSelectMemory, {channelByte});
  if (state.StatusRequestsHeld()) return;
  RequestStatus(session);
  if (state.statusCheckingDisabled) {
    state.frequencyText.clear();
    state.modeText.clear();
  }
}

}  // namespace civ
