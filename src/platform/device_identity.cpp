/*
 * Compares two records of a device field by field and words the differences. IdentityChange picks
 * the fields that count for the kind, and AddChange appends one phrase for each that differs, so
 * an empty result means the same device.
 */
#include "platform/device_identity.h"

namespace civ {
namespace {

std::string Shown(const std::string& value) {
  return value.empty() ? "(none)" : value;
}

std::string DeviceNumber(const DeviceIdentity& device) {
  return std::to_string(device.major) + ":" + std::to_string(device.minor);
}

std::string Described(const DeviceIdentity& device) {
  switch (device.kind) {
    case DeviceIdentity::Kind::Pty:
      return "a pty";
    case DeviceIdentity::Kind::Usb:
      return "USB adapter " + device.usb.vendor + ":" + device.usb.product + " serial " +
             Shown(device.usb.serial) + " at port " + device.usb.port;
    case DeviceIdentity::Kind::Other:
      break;
  }
  return "device " + DeviceNumber(device);
}

// A serial going from empty to FT2 adds "serial (none) -> FT2"; the comma comes only between
// phrases.
void AddChange(std::string& changes, const char* what, const std::string& was,
               const std::string& now) {
  if (was == now) return;
  if (!changes.empty()) changes += ", ";
  changes += std::string(what) + " " + Shown(was) + " -> " + Shown(now);
}

}  // namespace

std::string IdentityChange(const DeviceIdentity& was, const DeviceIdentity& now) {
  // Different kinds share no comparable fields, so both are described whole.
  if (was.kind != now.kind) return "was " + Described(was) + ", now " + Described(now);
  std::string changes;
  switch (was.kind) {
    case DeviceIdentity::Kind::Pty:
      break;
    case DeviceIdentity::Kind::Usb:
      AddChange(changes, "vendor", was.usb.vendor, now.usb.vendor);
      AddChange(changes, "product", was.usb.product, now.usb.product);
      AddChange(changes, "serial", was.usb.serial, now.usb.serial);
      AddChange(changes, "port", was.usb.port, now.usb.port);
      break;
    case DeviceIdentity::Kind::Other:
      // Major and minor are compared as one text, as in "device 4:64 -> 4:65".
      AddChange(changes, "device", DeviceNumber(was), DeviceNumber(now));
      break;
  }
  return changes;
}

}  // namespace civ
