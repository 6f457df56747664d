#pragma once

#include <optional>
#include <string>

#include "link/receiver_access.h"
#include "link/receiver_profile.h"
#include "rigctld/command_parser.h"

namespace civ::rigctld {

// What a verb's handler works on: the command as parsed, the receiver as a
// connection reads it, and the connection's own VFO-arguments option, which
// \set_vfo_opt changes.
struct VerbCall {
  const ParsedCommand& command;
  const ReceiverReadings& receiver;
  const ReceiverProfile& profile;
  bool& vfoArguments;
};

// What a handler leaves: its answer, or the change it needs put on the line
// first (answered with the change's outcome), and whether the connection
// closes once the answer is written.
struct VerbOutcome {
  std::string answer;
  std::optional<ReceiverChange> change;
  bool close = false;
};

// Carries out a command: refused when unknown, short of arguments or for
// a VFO this receiver lacks, else by its verb's handler, one a verb in a
// table as the keys' commands are.
VerbOutcome CarryVerb(const VerbCall& call);

}  // namespace civ::rigctld
