#include "cli/receiver_port.h"

#include "link/receiver_link.h"
#include "model/settings.h"
#include "settings/settings_file.h"

namespace civ {

PortChoice ReceiverPortFromSettings(Platform& platform) {
  Settings settings;
  LoadSettings(platform, settings);
  return ChoosePort(platform, settings.receiverPort);
}

}  // namespace civ
