/*
 * Checks the text IdentityChange gives for two looks at a device, where an empty text means it
 * counts as the same one.
 */
#include "platform/device_identity.h"

#include <gtest/gtest.h>

namespace civ {
namespace {

using Kind = DeviceIdentity::Kind;

DeviceIdentity Plain(Kind kind, unsigned major, unsigned minor) {
  DeviceIdentity identity;
  identity.kind = kind;
  identity.major = major;
  identity.minor = minor;
  return identity;
}

// The minor can be set so that a case can show it does not matter for a USB adapter.
DeviceIdentity Usb(std::string vendor, std::string product, std::string serial, std::string port,
                   unsigned minor = 0) {
  DeviceIdentity identity = Plain(Kind::Usb, 188, minor);
  identity.usb = {std::move(vendor), std::move(product), std::move(serial), std::move(port)};
  return identity;
}

TEST(IdentityChange, SaysWhatDiffersOrNothingForTheSameDevice) {
  struct Case {
    const char* what;
    DeviceIdentity was;
    DeviceIdentity now;
    std::string change;
  };
  const DeviceIdentity adapter = Usb("0403", "6001", "FT1", "1-1.2");
  // What is compared depends on the kind. USB adapters differ by vendor, product, serial or port,
  // listed in that order, with (none) for an empty value. One pty is as good as another, so minor
  // 4 against 9 gives nothing. Other devices go by major and minor, so 4:64 against 4:65 is a
  // change. When the kinds differ, both devices are described instead.
  const Case cases[] = {
      {"the same adapter plugged in again", adapter, adapter, ""},
      {"the same adapter under another minor (a link by its id)", adapter,
       Usb("0403", "6001", "FT1", "1-1.2", 1), ""},
      {"another pty behind the name (the simulator restarted)", Plain(Kind::Pty, 136, 4),
       Plain(Kind::Pty, 136, 9), ""},
      {"a built-in port", Plain(Kind::Other, 4, 64), Plain(Kind::Other, 4, 64), ""},
      {"another adapter of the same make", adapter, Usb("0403", "6001", "FT2", "1-1.2"),
       "serial FT1 -> FT2"},
      {"another make in another port", adapter, Usb("067b", "2303", "", "1-3"),
       "vendor 0403 -> 067b, product 6001 -> 2303, serial FT1 -> (none), port 1-1.2 -> 1-3"},
      {"the same make moved to another port", adapter, Usb("0403", "6001", "FT1", "2-1"),
       "port 1-1.2 -> 2-1"},
      {"another built-in port", Plain(Kind::Other, 4, 64), Plain(Kind::Other, 4, 65),
       "device 4:64 -> 4:65"},
      {"a pty where an adapter was", adapter, Plain(Kind::Pty, 136, 3),
       "was USB adapter 0403:6001 serial FT1 at port 1-1.2, now a pty"},
      {"a plain device where a pty was", Plain(Kind::Pty, 136, 3), Plain(Kind::Other, 1, 3),
       "was a pty, now device 1:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(IdentityChange(c.was, c.now), c.change) << c.what;
}

}  // namespace
}  // namespace civ
