#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device_identity.h"

namespace civ::posix {

// Where the kernel tells about devices and processes; a test hands in a
// directory of its own made to look like them.
struct SystemRoots {
  std::filesystem::path sys = "/sys";
  std::filesystem::path proc = "/proc";
};

// The identity of the open character device `fd`, reached as `path`.
DeviceIdentity IdentityOfOpenDevice(int fd, const std::string& path, const SystemRoots& roots);

// The USB device above tty `ttyName` in sysfs (class/tty/NAME/device and its
// parents): nullopt for a tty on no USB adapter.
std::optional<UsbIdentity> UsbIdentityOf(const std::filesystem::path& sysRoot,
                                         const std::string& ttyName);

// Whether some process has the terminal `major`:`minor` as its controlling
// terminal: the terminal is then a session's, never a free line. False when
// the processes cannot be looked at.
bool HeldAsControllingTerminal(const std::filesystem::path& procRoot, unsigned major,
                               unsigned minor);

}  // namespace civ::posix
