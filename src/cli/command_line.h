#pragma once

#include <string>
#include <vector>

namespace civ {

// What civctl was asked to do. With no option it runs as it always has.
struct CommandLine {
  enum class Action { Run, Probe, Init, Print, Refuse };
  Action action = Action::Run;
  // For Print (the help, the version: to stdout, status 0) and Refuse (the
  // reason and the usage line: to stderr, status 2).
  std::string text;
};

inline constexpr const char* kCivctlUsage = "usage: civctl [--probe | --init | --help | --version]";

// The arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace civ
