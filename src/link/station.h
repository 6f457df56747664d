#pragma once

#include "link/receiver_link.h"
#include "link/transceive_listener.h"
#include "model/controller_state.h"
#include "platform/platform.h"

namespace civ {

// One receiver on one port and what the program keeps of it: the line,
// built for the receiver's profile, the live status with its hold, and the
// listener for the receiver's own frames. Whoever drives a receiver (the
// controller, the headless server, a memory job, the link check) holds one;
// the operator's Session and every LinkContext point at it, so a second
// receiver on a second port is a second Station.
struct Station {
  // What the station makes of the frames the receiver sends of its own
  // accord between exchanges.
  enum class Hearing {
    Transceive,  // the listener takes them into the status
    Nothing,     // a headless job's own reads take every byte
  };

  Station(Platform& platform, const ReceiverProfile& profile, Hearing hearing);
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  const ReceiverProfile& profile() const { return link.profile(); }

  ControllerState state;
  ReceiverLink link;
  TransceiveListener listener;
};

}  // namespace civ
