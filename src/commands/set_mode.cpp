/*
 * Sends the set-mode frame, then asks for the status, except while memory entry or the directory
 * is active, when the frame goes out alone.
 */
#include "commands/set_mode.h"

#include "link/civ_frame.h"
#include "link/mode_code.h"
#include "link/request_status.h"
#include "link/session.h"

namespace civ {

void SetMode(Session& session, std::span<const std::uint8_t> data) {
  SendFrame(session, civcmd::kSetMode, data);
  if (session.state.memoryEntryActive || session.state.directoryActive) return;
  RequestStatus(session);
}

void SetMode(Session& session, const ModeCode& mode) {
  SetMode(session, mode.data);
}

}  // namespace civ
