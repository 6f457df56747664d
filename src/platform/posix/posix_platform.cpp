/*
 * Builds the services over one terminal session; members are constructed in the header's order,
 * terminal first, so each reference passed here names an object already built.
 */
#include "platform/posix/posix_platform.h"

namespace civ::posix {

PosixPlatform::PosixPlatform()
    : surface_(terminal_),
      display_(surface_),
      keyReader_(terminal_),
      keyboard_(keyReader_, terminal_.inputFd()),
      speaker_(terminal_.inputFd(), [this] { terminal_.RingBell(); }),
      clock_(serialPorts_, ClockWatch{&keyboard_, &terminal_, nullptr, &display_}),
      platform_{display_, keyboard_, speaker_, clock_, files_, serialPorts_, network_} {
  keyboard_.AcceptKeysWhile([this] { return display_.screenFits(); });
}

}  // namespace civ::posix
