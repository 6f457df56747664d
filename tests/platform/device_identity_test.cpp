#include "platform/device_identity.h"

#include <gtest/gtest.h>

namespace civ {
namespace {

using Kind = DeviceIdentity::Kind;

DeviceIdentity Usb(std::string vendor, std::string product, std::string serial, std::string port,
                   unsigned minor = 0) {
  return {Kind::Usb,
          188,
          minor,
          {std::move(vendor), std::move(product), std::move(serial), std::move(port)}};
}

TEST(IdentityChange, SaysWhatDiffersOrNothingForTheSameDevice) {
  struct Case {
    const char* what;
    DeviceIdentity was;
    DeviceIdentity now;
    std::string change;
  };
  const DeviceIdentity adapter = Usb("0403", "6001", "FT1", "1-1.2");
  const Case cases[] = {
      {"the same adapter plugged in again", adapter, adapter, ""},
      {"the same adapter under another minor (a link by its id)", adapter,
       Usb("0403", "6001", "FT1", "1-1.2", 1), ""},
      {"another pty behind the name (the simulator restarted)",
       {Kind::Pty, 136, 4, {}},
       {Kind::Pty, 136, 9, {}},
       ""},
      {"a built-in port", {Kind::Other, 4, 64, {}}, {Kind::Other, 4, 64, {}}, ""},
      {"another adapter of the same make", adapter, Usb("0403", "6001", "FT2", "1-1.2"),
       "serial FT1 -> FT2"},
      {"another make in another port", adapter, Usb("067b", "2303", "", "1-3"),
       "vendor 0403 -> 067b, product 6001 -> 2303, serial FT1 -> (none), port 1-1.2 -> 1-3"},
      {"the same make moved to another port", adapter, Usb("0403", "6001", "FT1", "2-1"),
       "port 1-1.2 -> 2-1"},
      {"another built-in port",
       {Kind::Other, 4, 64, {}},
       {Kind::Other, 4, 65, {}},
       "device 4:64 -> 4:65"},
      {"a pty where an adapter was",
       adapter,
       {Kind::Pty, 136, 3, {}},
       "was USB adapter 0403:6001 serial FT1 at port 1-1.2, now a pty"},
      {"a plain device where a pty was",
       {Kind::Pty, 136, 3, {}},
       {Kind::Other, 1, 3, {}},
       "was a pty, now device 1:3"},
  };
  for (const Case& c : cases) EXPECT_EQ(IdentityChange(c.was, c.now), c.change) << c.what;
}

}  // namespace
}  // namespace civ
