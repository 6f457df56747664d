#include "commands/select_memory_channel.h"

#include <stdexcept>

#include "commands/channel_number.h"
#include "link/civ_frame.h"
#include "link/request_status.h"
#include "link/session.h"

namespace civ {

std::uint8_t ChannelByte(int channel) {
  // Every caller refuses other numbers at its prompt; a byte for any other
  // number would select a channel the operator never asked for.
  if (channel < kFirstChannel || channel > kLastChannel)
    throw std::out_of_range("memory channel outside 1..99");
  return static_cast<std::uint8_t>(channel / 10 * 16 + channel % 10);
}

void SelectMemoryChannel(Session& session, int channel) {
  const std::uint8_t channelByte = ChannelByte(channel);
  ControllerState& state = session.state;
  state.selectedMemory = static_cast<float>(channel);
  SendFrame(session, civcmd::kSelectMemory, {channelByte});
  if (state.memoryEntryActive || state.directoryActive || state.memoryClearActive) return;
  RequestStatus(session);
  if (state.statusCheckingDisabled) {
    state.frequencyText.clear();
    state.modeText.clear();
  }
}

}  // namespace civ
