#pragma once

#include <optional>

#include "link/receiver_access.h"
#include "platform/device_error.h"
#include "platform/platform.h"

namespace civ {

struct Station;

// Puts a change from outside the keys (a network client's, say) on the line
// with the frame the keys' shared operation sends, and records what was sent once that frame has
// gone out: a frame the link gave up leaves the frequency, the mode, the channel and the panel as
// they were. The read-back and the pause after it are the caller's, which holds the line. Returns a
// failed step's error, and asks nothing of the operator.
std::optional<ErrorCode> SendChange(Platform& platform, Station& station,
                                    const ReceiverChange& change);

}  // namespace civ
