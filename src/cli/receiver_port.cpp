#include "cli/receiver_port.h"

#include "link/receiver_link.h"
#include "model/settings.h"
#include "platform/device_error.h"
#include "settings/settings_file.h"

namespace civ {

ReceiverPortChoice ReceiverPortFromSettings(Platform& platform) {
  Settings settings;
  try {
    LoadSettings(platform, settings);
  } catch (const DeviceError& error) {
    if (error.code() != ErrorCode::FileNotFound) throw;
    return {std::nullopt,
            "no R7000.PIF here to name the receiver's port (civctl --init copies the sample "
            "files here)"};
  }
  PortChoice choice = ChoosePort(platform, settings.receiverPort);
  // The two ports the receiver's link opens; any other fails only once the
  // job has begun, with a cause that would mislead.
  if (choice.comNumber != 1 && choice.comNumber != 2)
    return {std::nullopt, "COM" + std::to_string(choice.comNumber) +
                              " in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"};
  return {std::move(choice), {}};
}

}  // namespace civ
