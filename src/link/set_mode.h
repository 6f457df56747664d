#pragma once

#include <cstdint>
#include <span>

namespace civ {

struct LinkContext;
struct ModeCode;

// Sends the mode (command 06 and its one or two data bytes) and, unless
// memory programming or the directory holds it back, asks for the
// receiver's status. Leaves recording the mode as sent to the caller, which
// knows whether the chosen mode should show. False when the link gave the
// frame up.
bool SetMode(const LinkContext& context, std::span<const std::uint8_t> data);
bool SetMode(const LinkContext& context, const ModeCode& mode);

}  // namespace civ
