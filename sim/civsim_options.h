#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/megahertz_text.h"
#include "sim/receiver_model.h"

namespace civ::sim {

// How civsim was asked to run.
struct CivsimOptions {
  std::string linkPath = "./COM1";
  std::string logPath;   // empty: no log; "-": standard error
  std::string dumpPath;  // empty: no dump
  // Where the channels and the current state come from at start; empty: the
  // dump file when it exists, else a receiver with empty channels.
  std::string statePath;
  // A FIFO the front panel's commands come in on; empty: none.
  std::string panelPath;
  std::uint64_t hertz = 145'525'000;
  std::vector<std::uint8_t> mode{0x05};
  // Given on the command line, so they win over a loaded state.
  bool hertzGiven = false;
  bool modeGiven = false;
  bool echo = true;
  bool transceive = true;
  ReceiverModel::Condition condition = ReceiverModel::Condition::Normal;
  bool quiet = false;
  // A line device with a command prompt instead of the receiver, for the
  // terminal link.
  bool lineDevice = false;
  bool helpWanted = false;
  bool versionWanted = false;
};

// The command line after the program name. Gives nullopt and says why in
// `error` for anything it cannot take.
std::optional<CivsimOptions> ParseCivsimOptions(const std::vector<std::string>& arguments,
                                                std::string& error);

// What --help prints.
std::string CivsimUsage();

}  // namespace civ::sim
