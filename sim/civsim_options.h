#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::uint64_t hertz = 145'525'000;
  std::vector<std::uint8_t> mode{0x05};
  // Given on the command line, so they win over a loaded state.
  bool hertzGiven = false;
  bool modeGiven = false;
  bool echo = true;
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

// "145.525" as 145525000 hertz: digits with at most six decimals, above 0
// and below 10000 MHz (what ten BCD digits hold); nullopt otherwise.
std::optional<std::uint64_t> ParseMegahertz(std::string_view text);

extern const char kCivsimUsage[];

}  // namespace civ::sim
