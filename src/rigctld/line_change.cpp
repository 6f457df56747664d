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

template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// clang 14 deduces an aggregate's arguments from its initialiser only with a
// guide.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

int CarryChange(const LinkContext& context, const ReceiverChange& change) {
  ErrorAsValue policy;
  const LinkContext client{context.platform, context.link, context.state, &policy, nullptr};
  ControllerState& state = context.state;
  const Micros now = context.platform.clock.Now();
  std::visit(
      Overloaded{
          [&](const FrequencyChange& frequency) {
            const std::string text = MegahertzText(static_cast<std::uint64_t>(frequency.hertz));
            // Shown as a typed number is, after the blank of its sign.
            if (state.statusCheckingDisabled) RecordSentFrequency(state.status, " " + text, now);
            TuneFrequency(client, text);
          },
          [&](const ModeChange& mode) {
            RecordSentMode(state.status, mode.mode, mode.mode->screenText, now);
            SetMode(client, *mode.mode);
          },
          [&](const ChannelChange& channel) { SelectMemoryChannel(client, channel.channel); },
      },
      change);
  return StatusOf(policy.error());
}

}  // namespace civ::rigctld
