#pragma once

#include "platform/display.h"
#include "platform/platform.h"
#include "sim/receiver_model.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

namespace civ::test {

// A machine of test doubles for a piece of the program run on the test's
// own thread, with no controller: the virtual clock jumps from one wait to
// the next, so every time is exact. A receiver model is there to attach to
// a port; nothing listens on the network.
struct TestMachine {
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  InMemoryFiles files{&clock};
  sim::ReceiverModel receiver;
  FakeSerialPorts ports{clock};
  Display display;
  NoNetwork network;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};
};

}  // namespace civ::test
