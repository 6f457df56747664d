#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device_error.h"
#include "platform/platform.h"

namespace civ {

// The likely cause of a receiver port that could not be opened, and what to
// do: "another program has the port open (...): end it first".
std::string PortFailureCause(const DeviceError& error);

// What the link check says of a port that could not be opened: the error,
// then its likely cause.
std::vector<std::string> PortFailureLines(const DeviceError& error);

// The link check: opens the receiver's port as the controller does, asks
// for the frequency and the mode, and says in plain lines which device it
// used, what came back and, when something is wrong, the likely cause.
// Needs no screen. 0 only when the receiver answered.
// "device: COM1 (./COM1 -> /dev/ttyUSB0)": the port and how its device was
// found, the first line of every headless job's report on the receiver.
std::string DeviceLine(const PortChoice& choice);

int ProbeLink(Platform& platform, const PortChoice& choice,
              const std::function<void(const std::string&)>& say);

}  // namespace civ
