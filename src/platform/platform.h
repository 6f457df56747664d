#pragma once

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/network.h"
#include "platform/serial_port.h"
#include "platform/speaker.h"

namespace civ {

// The machine the controller runs on: real backends in main.cpp, doubles in
// tests. Passed down by reference; there are no globals.
struct Platform {
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  Files& files;
  SerialPorts& serialPorts;
  Network& network;

  TextAdapter& screen() { return display.adapter(); }
};

}  // namespace civ
