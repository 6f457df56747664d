#include "platform/posix/posix_device_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "posix_temp_dir.h"

namespace civ::posix {
namespace {

namespace fs = std::filesystem;

// A made-up /sys and /proc in the test's directory.
class DeviceLookupTest : public test::TempDirTest {
 protected:
  static void Write(const fs::path& file, const std::string& line) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << line << "\n";
  }
  // An adapter at USB port `port` whose interface holds tty `name`, as the
  // kernel lays it out: class/tty/NAME/device links to the interface.
  static void PlugAdapter(const std::string& name, const std::string& port, bool withSerial) {
    const fs::path device = fs::path("sys/devices/pci0000:00/usb1") / port;
    Write(device / "idVendor", "0403");
    Write(device / "idProduct", "6001");
    if (withSerial) Write(device / "serial", "FT1XYZ");
    const fs::path interface = device / (port + ":1.0");
    fs::create_directories(interface / name);
    fs::create_directories("sys/class/tty/" + name);
    fs::create_symlink(fs::absolute(interface), "sys/class/tty/" + name + "/device");
  }
};

TEST_F(DeviceLookupTest, FindsTheUsbAdapterAboveTheTtyOrNone) {
  PlugAdapter("ttyUSB0", "1-1.2", true);
  PlugAdapter("ttyUSB1", "1-3", false);
  // A built-in port: its device has no USB identity above it.
  fs::create_directories("sys/devices/platform/serial8250/tty/ttyS0");
  fs::create_directories("sys/class/tty/ttyS0");
  fs::create_symlink(fs::absolute("sys/devices/platform/serial8250"), "sys/class/tty/ttyS0/device");
  // The sysfs root itself looks like a USB device: the walk stops below it.
  Write("sys/idVendor", "ffff");
  Write("sys/idProduct", "ffff");

  EXPECT_EQ(UsbIdentityOf("sys", "ttyUSB0"), (UsbIdentity{"0403", "6001", "FT1XYZ", "1-1.2"}));
  EXPECT_EQ(UsbIdentityOf("sys", "ttyUSB1"), (UsbIdentity{"0403", "6001", "", "1-3"}));
  EXPECT_EQ(UsbIdentityOf("sys", "ttyS0"), std::nullopt);
  EXPECT_EQ(UsbIdentityOf("sys", "ttyUSB7"), std::nullopt) << "unplugged";
  EXPECT_EQ(UsbIdentityOf("no-sys", "ttyUSB0"), std::nullopt);
}

TEST_F(DeviceLookupTest, FindsAProcessWhoseControllingTerminalItIs) {
  // pts/5 is 136:5, encoded as the kernel writes it (minor's low byte, major,
  // minor's high bits); pts/300 needs the high bits.
  Write("proc/1/stat", "1 (init) S 0 1 1 0 -1 4194560 9 0");
  Write("proc/42/stat", "42 (a (strange) name) S 1 42 42 34821 42 4194560 9 0");
  Write("proc/77/stat", std::string("77 (bash) S 1 77 77 ") +
                            std::to_string((300 & 0xff) | (136 << 8) | ((300 & ~0xff) << 12)) +
                            " 77 0");
  Write("proc/self/stat", "99 (me) S 1 99 99 34822 99 0");
  Write("proc/88/stat", "truncated");
  EXPECT_TRUE(HeldAsControllingTerminal("proc", 136, 5));
  EXPECT_TRUE(HeldAsControllingTerminal("proc", 136, 300));
  EXPECT_FALSE(HeldAsControllingTerminal("proc", 136, 6)) << "self is no process of its own";
  EXPECT_FALSE(HeldAsControllingTerminal("proc", 136, 44));
  EXPECT_FALSE(HeldAsControllingTerminal("no-proc", 136, 5));
}

}  // namespace
}  // namespace civ::posix
