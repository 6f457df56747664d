#include "cli/receiver_port.h"

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "platform/display.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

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
  };
  for (const Case& c : cases) {
    test::VirtualClock clock;
    test::ScriptedKeyboard keyboard{clock};
    test::RecordingSpeaker speaker{clock};
    test::InMemoryFiles files{&clock};
    test::FakeSerialPorts ports{clock};
    Display display;
    test::NoNetwork network;
    Platform platform{display, keyboard, speaker, clock, files, ports, network};
    if (c.settings) files.Put("R7000.PIF", c.settings);

    const ReceiverPortChoice got = ReceiverPortFromSettings(platform);
    const std::string shown = c.settings ? c.settings : "(none)";
    EXPECT_EQ(got.refusal, c.refusal) << shown;
    EXPECT_EQ(got.port.has_value(), c.comNumber != 0) << shown;
    if (got.port) {
      EXPECT_EQ(got.port->comNumber, c.comNumber) << shown;
    }
    EXPECT_TRUE(ports.opens().empty()) << shown;
  }
}

TEST(ReceiverPortFromSettings, ASettingsFileThatCannotBeReadIsStillAFailure) {
  test::VirtualClock clock;
  test::ScriptedKeyboard keyboard{clock};
  test::RecordingSpeaker speaker{clock};
  test::InMemoryFiles files{&clock};
  test::FakeSerialPorts ports{clock};
  Display display;
  test::NoNetwork network;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};
  files.Put("R7000.PIF", "not settings at all");
  EXPECT_THROW(ReceiverPortFromSettings(platform), DeviceError);
}

}  // namespace
}  // namespace civ
