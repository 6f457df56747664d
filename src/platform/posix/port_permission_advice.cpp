/*
 * Words the advice for a refused device from its owner and mode alone, opening nothing. The widest
 * permission is tried first: everyone, then the group, then the owner.
 */
#include "platform/posix/port_permission_advice.h"

#include <sys/stat.h>

namespace civ::posix {
namespace {

bool ReadsAndWrites(mode_t mode, mode_t read, mode_t write) {
  return (mode & read) != 0 && (mode & write) != 0;
}

// "crw-rw----", as ls shows it.
std::string ModeText(mode_t mode) {
  std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
  // The order must match the letters: i = 4 is the group's write bit, and 4 % 3 picks 'w'.
  const mode_t bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                         S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
  for (int i = 0; i < 9; ++i) text += (mode & bits[i]) != 0 ? "rwx"[i % 3] : '-';
  return text;
}

}  // namespace

std::string PortPermissionAdvice(const std::string& device, const DeviceAccess& access) {
  if (!access.known)
    return "its owner and mode cannot be looked at, so who may open " + device + " is unknown";
  const std::string seen =
      " (" + ModeText(access.mode) + " " + access.ownerName + " " + access.groupName + ")";
  if (ReadsAndWrites(access.mode, S_IROTH, S_IWOTH))
    return "every user may open " + device + seen +
           ", so something else refuses it (a read-only mount, an access list or a security "
           "module)";
  // With crw-rw---- the test for everyone fails and this one holds; a group that may only read
  // falls through to the owner.
  if (ReadsAndWrites(access.mode, S_IRGRP, S_IWGRP))
    return "the group " + access.groupName + " may open " + device + seen +
           ": join it (sudo adduser $USER " + access.groupName + ") and log in again";
  // Decided by number, so uid 0 reads as root whatever name the database gives.
  const std::string user = access.owner == 0 ? "root" : access.ownerName;
  const std::string who = access.owner == 0 ? "root" : "its owner, " + user + ",";
  return "only " + who + " may open " + device + seen + ": run civctl as " + user +
         ", or have the device given a group that may read and write it (a udev rule)";
}

}  // namespace civ::posix
