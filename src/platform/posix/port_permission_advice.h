#pragma once

#include <sys/types.h>
#include <string>

namespace civ::posix {

// Who may open a device, as stat and the user and group databases tell it.
// `known` false when the device could not be looked at.
struct DeviceAccess {
  bool known = false;
  uid_t owner = 0;
  std::string ownerName;  // the number as text when the database has no name
  std::string groupName;  // the same
  mode_t mode = 0;
};

// What to tell a user refused a device: join its group only when that group
// may read and write it; that only root (or only its owner) may open it
// otherwise. Pure, so every case can be tested without such a device.
std::string PortPermissionAdvice(const std::string& device, const DeviceAccess& access);

}  // namespace civ::posix
