/*
 * Joins real devices and stubs into one Platform; serialPorts_ must be declared before clock_,
 * which registers it.
 */
#include "platform/posix/headless_platform.h"

namespace civ::posix {

HeadlessPlatform::HeadlessPlatform(SignalEvents* signals)
    : clock_(serialPorts_, ClockWatch{nullptr, nullptr, signals, nullptr}),
      platform_{display_, keyboard_, speaker_, clock_, files_, serialPorts_, network_} {}

}  // namespace civ::posix
