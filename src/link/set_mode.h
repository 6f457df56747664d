#pragma once

#include <cstdint>
#include <span>

namespace civ {

struct Session;
struct ModeCode;

// Sends the mode (command 06 and its one or two data bytes) and, unless
// memory programming or the directory holds it back, asks for the
// receiver's status. Leaves modeText to the caller, which knows whether the
// chosen mode should show.
void SetMode(Session& session, std::span<const std::uint8_t> data);
void SetMode(Session& session, const ModeCode& mode);

}  // namespace civ
