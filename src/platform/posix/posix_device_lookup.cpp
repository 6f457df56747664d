/*
 * Finds out what kind of device an open tty is and whether a session already uses it.
 * IdentityOfOpenDevice recognises a pty by its major number and otherwise asks UsbIdentityOf,
 * which climbs the sysfs tree. HeldAsControllingTerminal is a separate question, answered by
 * scanning the stat line of each process. Files and directories that cannot be read count as no
 * answer rather than as errors.
 */
#include "platform/posix/posix_device_lookup.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace civ::posix {
namespace {

namespace fs = std::filesystem;

// Unix 98 pty slaves, /dev/pts/N.
constexpr unsigned kFirstPtyMajor = 136;
constexpr unsigned kLastPtyMajor = 143;

std::string FirstLineOf(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

bool IsUnder(const fs::path& path, const fs::path& root) {
  // Compares whole path components, so /sys2 is not under /sys.
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The controlling terminal's device from a /proc/PID/stat line: the
// seventh field, counted after the command name in parentheses, which may
// itself hold blanks and parentheses.
std::optional<unsigned long> ControllingTerminalIn(const std::string& stat) {
  // The last parenthesis ends the name: a command called "a) b" would mislead a search from the
  // front.
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  long parent = 0, group = 0, session = 0, terminal = 0;
  if (!(fields >> state >> parent >> group >> session >> terminal)) return std::nullopt;
  return static_cast<unsigned long>(terminal);
}

}  // namespace

std::optional<UsbIdentity> UsbIdentityOf(const fs::path& sysRoot, const std::string& ttyName) {
  std::error_code error;
  // Both paths are made canonical because class/tty entries are links; only then can the climb be
  // compared with the root.
  const fs::path root = fs::canonical(sysRoot, error);
  if (error) return std::nullopt;
  fs::path at = fs::canonical(sysRoot / "class" / "tty" / ttyName / "device", error);
  if (error) return std::nullopt;
  // Up from the tty's interface to the USB device that holds it.
  for (; at != root && IsUnder(at, root) && at.has_relative_path(); at = at.parent_path()) {
    // The interface directories on the way up lack these files, so the climb goes on to the
    // parent.
    if (!fs::exists(at / "idVendor", error) || !fs::exists(at / "idProduct", error)) continue;
    return UsbIdentity{FirstLineOf(at / "idVendor"), FirstLineOf(at / "idProduct"),
                       fs::exists(at / "serial", error) ? FirstLineOf(at / "serial") : "",
                       at.filename().string()};
  }
  return std::nullopt;
}

bool HeldAsControllingTerminal(const fs::path& procRoot, unsigned major, unsigned minor) {
  std::error_code error;
  // If the directory cannot be read, the loop ends and the answer is false.
  for (fs::directory_iterator entry(procRoot, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!AllDigits(entry->path().filename().string())) continue;
    // A process that ended meanwhile has no stat to read, and counts for none.
    const auto terminal = ControllingTerminalIn(FirstLineOf(entry->path() / "stat"));
    // Zero means that the process has no controlling terminal.
    if (!terminal || *terminal == 0) continue;
    const unsigned heldMajor = (*terminal >> 8) & 0xfff;
    // The minor number is split around the major: 0x108801 gives major 0x88 (136) and minor 0x01 |
    // 0x100, which is 257.
    const unsigned heldMinor = (*terminal & 0xff) | ((*terminal >> 12) & 0xfff00);
    if (heldMajor == major && heldMinor == minor) return true;
  }
  return false;
}

DeviceIdentity IdentityOfOpenDevice(int fd, const std::string& path, const SystemRoots& roots) {
  DeviceIdentity identity;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return identity;
  identity.major = ::major(status.st_rdev);
  identity.minor = ::minor(status.st_rdev);
  if (identity.major >= kFirstPtyMajor && identity.major <= kLastPtyMajor) {
    identity.kind = DeviceIdentity::Kind::Pty;
    return identity;
  }
  std::error_code error;
  const fs::path device = fs::canonical(path, error);
  // Links are resolved first because sysfs knows the kernel's name, such as ttyUSB0, and not an
  // alias; failing that, the path's own last part is tried.
  const std::string name = (error ? fs::path(path) : device).filename().string();
  if (auto usb = UsbIdentityOf(roots.sys, name)) {
    identity.kind = DeviceIdentity::Kind::Usb;
    identity.usb = std::move(*usb);
  }
  return identity;
}

}  // namespace civ::posix
