/*
 * Both functions send one set-mode frame and record the mode only if it went out; they differ in
 * who reads the receiver back afterwards.
 */
#include "link/set_mode.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/request_status.h"
#include "model/controller_state.h"
#include "model/mode_code.h"

namespace civ {

bool SetMode(const LinkContext& context, const ModeCode& mode, ShowSentMode show,
             std::string_view shownText) {
  const bool sent = SendFrame(context, civcmd::kSetMode, mode.data);
  if (sent) RecordSentMode(context, &mode, shownText, show);
  // The status is requested even when the frame was given up; the result still tells only of the
  // frame.
  if (context.station.state.StatusRequestsHeld()) return sent;
  RequestStatus(context);
  return sent;
}

bool SendMode(const LinkContext& context, const ModeCode& mode) {
  if (!SendFrame(context, civcmd::kSetMode, mode.data)) return false;
  RecordSentMode(context, &mode, mode.screenText, ShowSentMode::Always);
  return true;
}

}  // namespace civ
