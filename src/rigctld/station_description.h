#pragma once

#include <string>

#include "link/receiver_access.h"

namespace civ::rigctld {

// The answer to `\dump_state` in protocol 1, as Hamlib's network client
// reads it when it opens: one receive range, no transmit range, the modes'
// passbands, and the `key=value` lines up to "done". It says the VFO can be
// read, so the client asks `v` instead of refusing it by itself.
std::string DumpStateText(const ReceiverProfile& profile);

// The answer to `\dump_caps`, without its status line: the `Key: value`
// lines a logger looks for ("Can get VFO:", "Can set Power Stat:").
std::string DumpCapsText(const ReceiverProfile& profile);

// The answer to `\get_info`: the receiver and the program that speaks for it.
std::string InfoText(const ReceiverProfile& profile);

}  // namespace civ::rigctld
