#include "link/set_mode.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/mode_code.h"

namespace civ {

bool SetMode(const LinkContext& context, std::span<const std::uint8_t> data,
             const std::function<void()>& afterSent) {
  const bool sent = SendFrame(context, civcmd::kSetMode, data);
  if (sent && afterSent) afterSent();
  if (context.station.state.StatusRequestsHeld()) return sent;
  RequestStatus(context);
  return sent;
}

bool SetMode(const LinkContext& context, const ModeCode& mode,
             const std::function<void()>& afterSent) {
  return SetMode(context, mode.data, afterSent);
}

bool SendMode(const LinkContext& context, const ModeCode& mode) {
  return SendFrame(context, civcmd::kSetMode, mode.data);
}

}  // namespace civ
