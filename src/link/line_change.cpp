#include "link/line_change.h"

#include "link/frequency.h"
#include "link/link_context.h"
#include "link/select_memory_channel.h"
#include "link/sent_status.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "model/controller_state.h"
#include "model/failure_handler.h"

namespace civ {
namespace {

// The change's frame; true once it has gone out, what was sent then
// recorded for the client's next read until the read-back tells what the
// receiver made of it.
bool SendFrameOf(const LinkContext& context, const ReceiverChange& change) {
  if (const auto* frequency = std::get_if<FrequencyChange>(&change)) {
    const auto checked = Frequency::FromHertz(static_cast<std::uint64_t>(frequency->hertz));
    return checked && SendFrequency(context, *checked);
  }
  if (const auto* mode = std::get_if<ModeChange>(&change)) return SendMode(context, *mode->mode);
  const bool sent = SendChannelSelect(context, std::get<ChannelChange>(change).channel);
  if (sent) RecordSentChannel(context);
  return sent;
}

}  // namespace

std::optional<ErrorCode> SendChange(Platform& platform, Station& station,
                                    const ReceiverChange& change) {
  ErrorAsValue policy;
  const LinkContext client{platform, station, policy, nullptr};
  SendFrameOf(client, change);
  return policy.error();
}

}  // namespace civ
