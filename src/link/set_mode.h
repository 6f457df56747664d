#pragma once

#include <string_view>

#include "link/sent_status.h"

namespace civ {

struct LinkContext;
struct ModeCode;

// Sends the mode (command 06 and its one or two data bytes) and, unless
// memory programming or the directory holds it back, asks for the
// receiver's status. Once the frame has gone out, and before the status is
// read, records the mode as sent, shown as `shownText`, as `show` says.
// False when the link gave the frame up.
bool SetMode(const LinkContext& context, const ModeCode& mode, ShowSentMode show,
             std::string_view shownText);

// The frame alone, with no status read: the caller reads back, if at all,
// and until then the mode is recorded as sent.
bool SendMode(const LinkContext& context, const ModeCode& mode);

}  // namespace civ
