#include "settings/receiver_port_setting.h"

#include <string>

#include "link/receiver_link.h"
#include "model/number_text.h"

namespace civ {

std::optional<DeviceError> UnusableReceiverPort(float portSetting) {
  if (ComNumberFor(portSetting) != 0) return std::nullopt;
  // Named by the value as it stands in the file: " 3 " says COM3, " 1.2 "
  // COM1.2.
  std::string shown = NumberText(portSetting);
  if (shown.front() == ' ') shown.erase(0, 1);
  return DeviceError(ErrorCode::DeviceUnavailable, "COM" + shown + " in R7000.PIF, item 1",
                     "only 1 and 2; edit R7000.PIF");
}

}  // namespace civ
