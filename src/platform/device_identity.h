#pragma once

#include <string>

namespace civ {

// What a USB serial adapter says of itself, and where it is plugged in.
struct UsbIdentity {
  std::string vendor;   // "0403"
  std::string product;  // "6001"
  std::string serial;   // empty when the adapter has none
  std::string port;     // the USB port path, "1-1.2"
  bool operator==(const UsbIdentity&) const = default;
};

// What a serial device was when it was opened, to tell on a reopen whether
// its name still leads to it.
struct DeviceIdentity {
  enum class Kind {
    Pty,  // made afresh by whatever serves it: a simulator restarted gets another
    Usb,
    Other,  // a built-in or card port: its device number is all it has
  };
  Kind kind = Kind::Other;
  unsigned major = 0;
  unsigned minor = 0;
  UsbIdentity usb;  // for Kind::Usb
};

// Empty when `now` is the device `was` stands for; else what differs, in
// the operator's words ("serial FT1 -> FT2"). A USB adapter is known by
// what it says and where it is plugged in, not by its device number, which
// a replug may change; a pty by nothing but being one, since any pty behind
// the same name is the simulator come back.
std::string IdentityChange(const DeviceIdentity& was, const DeviceIdentity& now);

}  // namespace civ
