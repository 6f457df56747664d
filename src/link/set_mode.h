#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace civ {

struct LinkContext;
struct ModeCode;

// Sends the mode (command 06 and its one or two data bytes) and, unless
// memory programming or the directory holds it back, asks for the
// receiver's status. Leaves recording the mode as sent to the caller, which
// knows whether the chosen mode should show: `afterSent` runs once the frame
// has gone out, before the status is read. False when the link gave the
// frame up.
bool SetMode(const LinkContext& context, std::span<const std::uint8_t> data,
             const std::function<void()>& afterSent = {});
bool SetMode(const LinkContext& context, const ModeCode& mode,
             const std::function<void()>& afterSent = {});

// The frame alone, with no status read.
bool SendMode(const LinkContext& context, const ModeCode& mode);

}  // namespace civ
