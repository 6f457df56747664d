#include "rigctld/line_change.h"

#include "link/link_context.h"
#include "link/select_memory_channel.h"
#include "link/sent_status.h"
#include "link/set_mode.h"
#include "link/tune_frequency.h"
#include "model/controller_state.h"
#include "model/failure_handler.h"
#include "model/megahertz_text.h"
#include "rigctld/hamlib_status.h"

namespace civ::rigctld {
namespace {

int StatusOf(const std::optional<ErrorCode>& error) {
  if (!error) return status::Ok;
  return *error == ErrorCode::DeviceTimeout ? status::Timeout : status::IoError;
}

// The change's frame; true once it has gone out.
bool SendFrameOf(const LinkContext& context, const ReceiverChange& change) {
  if (const auto* frequency = std::get_if<FrequencyChange>(&change))
    return SendFrequency(context, MegahertzText(static_cast<std::uint64_t>(frequency->hertz)));
  if (const auto* mode = std::get_if<ModeChange>(&change)) return SendMode(context, *mode->mode);
  return SendChannelSelect(context, std::get<ChannelChange>(change).channel);
}

// What the client set, until the read-back tells what the receiver made of
// it: the client's next read answers it.
void RecordSent(ControllerState& state, const ReceiverChange& change, Micros at) {
  if (const auto* frequency = std::get_if<FrequencyChange>(&change)) {
    // Shown as a typed number is, after the blank of its sign.
    RecordSentFrequency(state.status,
                        " " + MegahertzText(static_cast<std::uint64_t>(frequency->hertz)), at);
  } else if (const auto* mode = std::get_if<ModeChange>(&change)) {
    RecordSentMode(state.status, mode->mode, mode->mode->screenText, at);
  } else if (state.statusCheckingDisabled) {
    // The channel's frequency and mode are not read: they are not known.
    state.status.Forget();
  }
}

}  // namespace

int SendChange(Platform& platform, Station& station, const ReceiverChange& change) {
  ErrorAsValue policy;
  const LinkContext client{platform, station, policy, nullptr};
  if (SendFrameOf(client, change)) RecordSent(station.state, change, platform.clock.Now());
  return StatusOf(policy.error());
}

}  // namespace civ::rigctld
