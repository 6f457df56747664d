/*
 * Wires the parts together; the link keeps the listener's address, so a station cannot be copied.
 */
#include "link/station.h"

namespace civ {

Station::Station(Platform& platform, const ReceiverProfile& profile, Hearing hearing)
    : link(profile), listener(platform, state, profile) {
  if (hearing == Hearing::Transceive) link.Listen(&listener);
}

}  // namespace civ
