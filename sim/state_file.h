#pragma once

#include <stdexcept>
#include <string_view>

#include "sim/receiver_model.h"

namespace civ::sim {

// A state file civsim will not load; what() names the line and the fault.
class StateFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes back what the dump file holds (the state line, then the 99 channels,
// as StateLine and MemoryDump write them) into `model`: its current
// frequency, mode and selected channel, and every channel. Throws
// StateFileError, leaving `model` untouched, for anything else, so that a
// damaged file is never taken half and then written over.
void LoadState(std::string_view text, ReceiverModel& model);

}  // namespace civ::sim
