#pragma once

#include "rigctld/receiver_access.h"

namespace civ {
struct LinkContext;
}

namespace civ::rigctld {

// Puts a client's change on the line with the shared operation the keys
// use (its frames, its pauses, its status read-back) and records what was
// sent as the keys do; the caller holds the line. Returns the status the
// client is answered with: a failed step's error as Hamlib's number, and
// nothing asked of the operator.
int CarryChange(const LinkContext& context, const ReceiverChange& change);

}  // namespace civ::rigctld
