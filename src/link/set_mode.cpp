#include "link/set_mode.h"

#include "link/civ_frame.h"
#include "link/mode_code.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/session.h"

namespace civ {

void SetMode(Session& session, std::span<const std::uint8_t> data) {
  SendFrame(session, civcmd::kSetMode, data);
  if (session.state.StatusRequestsHeld()) return;
  RequestStatus(session);
}

void SetMode(Session& session, const ModeCode& mode) {
  SetMode(session, mode.data);
}

}  // namespace civ
