/*
 * Checks how the receiver's port is chosen from the text of R7000.PIF. Each case builds its own
 * TestMachine, so no file or opened port carries over to the next one. The result holds either a
 * port or a refusal text, and the text is compared whole. A missing file or a wrong number is a
 * refusal, while text that is not settings raises DeviceError.
 */
#include "cli/receiver_port.h"

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "platform/display.h"
#include "support/test_machine.h"

namespace civ {
namespace {

TEST(ReceiverPortFromSettings, RefusesInOneLineWhenNoUsablePortIsNamedAndOpensNothing) {
  struct Case {
    const char* settings;  // nullptr: no R7000.PIF
    int comNumber;         // 0: refused
    const char* refusal;
  };
  const Case cases[] = {
      {" 1 , 2 , 1 , 1 , 3 \r\n", 1, ""},
      {" 2 , 1 , 1 , 1 , 3 \r\n", 2, ""},
      {nullptr, 0,
       "no R7000.PIF here to name the receiver's port (civctl --init copies the sample files "
       "here)"},
      {" 3 , 2 , 1 , 1 , 3 \r\n", 0, "COM3 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"},
      {" 0 , 2 , 1 , 1 , 3 \r\n", 0, "COM0 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"},
      // The value names the port, not its last digit.
      {" 11 , 2 , 1 , 1 , 3 \r\n", 0, "COM11 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"},
      {" 1.2 , 2 , 1 , 1 , 3 \r\n", 0, "COM1.2 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"},
      {"-1 , 2 , 1 , 1 , 3 \r\n", 0, "COM-1 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF"},
      {" 2.0 , 1 , 1 , 1 , 3 \r\n", 2, ""},
  };
  for (const Case& c : cases) {
    test::TestMachine machine;
    // With no text the file is not put at all, which differs from an empty file.
    if (c.settings) machine.files.Put("R7000.PIF", c.settings);

    const ReceiverPortChoice got = ReceiverPortFromSettings(machine.platform);
    const std::string shown = c.settings ? c.settings : "(none)";
    EXPECT_EQ(got.refusal, c.refusal) << shown;
    EXPECT_EQ(got.port.has_value(), c.comNumber != 0) << shown;
    if (got.port) {
      EXPECT_EQ(got.port->comNumber, c.comNumber) << shown;
    }
    // Choosing only names a port, so accepted cases must leave the list of opens empty too.
    EXPECT_TRUE(machine.ports.opens().empty()) << shown;
  }
}

TEST(ReceiverPortFromSettings, ASettingsFileThatCannotBeReadIsStillAFailure) {
  test::TestMachine machine;
  machine.files.Put("R7000.PIF", "not settings at all");
  EXPECT_THROW(ReceiverPortFromSettings(machine.platform), DeviceError);
}

}  // namespace
}  // namespace civ
