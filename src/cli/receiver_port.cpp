#include "cli/receiver_port.h"

#include "link/receiver_link.h"
#include "model/settings.h"
#include "platform/device_error.h"
#include "settings/receiver_port_setting.h"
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
  // The two ports the receiver's link opens; any other fails only once the
  // job has begun, with a cause that would mislead.
  if (auto unusable = UnusableReceiverPort(settings.receiverPort))
    return {std::nullopt, unusable->subject() + ": " + unusable->detail()};
  return {ChoosePort(platform, settings.receiverPort), {}};
}

}  // namespace civ
