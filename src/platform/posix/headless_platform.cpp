#include "platform/posix/headless_platform.h"

namespace civ::posix {

HeadlessPlatform::HeadlessPlatform()
    : clock_(serialPorts_), platform_{display_, keyboard_,    speaker_, clock_,
                                      files_,   serialPorts_, network_} {}

}  // namespace civ::posix
