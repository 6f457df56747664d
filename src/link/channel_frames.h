#pragma once

#include <functional>

namespace civ {

struct LinkContext;

// How often one channel's frames are started, the first time included,
// before a job gives the channel up: a device that fails every frame must
// not hold a job for ever.
inline constexpr int kChannelAttempts = 3;

// Sends one memory channel's frames, select first. `frames` sends them and
// returns false at the first frame the link gave up, sending none after it:
// the receiver then has whatever channel and settings the failure left, and
// a later frequency, mode or write would act on them.
//
// After such a failure the frames start again from the select, with their
// pauses, once the line works again: a port the policy left failed is
// reopened first. They are not started again when the link stays closed
// (the operator gave the reopen up with ESC), or after kChannelAttempts.
// True when every frame went out; a job given false stops.
bool SendChannelFrames(const LinkContext& context, const std::function<bool()>& frames);

}  // namespace civ
