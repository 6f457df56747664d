#pragma once

#include <optional>
#include <string>
#include <vector>

#include "memories/channel_range.h"

namespace civ {

// What civctl was asked to do. With no option it runs as it always has.
struct CommandLine {
  enum class Action {
    Run,
    Probe,
    Init,
    ReadMemories,
    WriteMemories,
    ExportCsv,
    ImportCsv,
    Print,
    Refuse
  };
  Action action = Action::Run;
  // For Print (the help, the version: to stdout, status 0) and Refuse (the
  // reason and the usage line: to stderr, status 2).
  std::string text;
  // The file named after --read-memories, --write-memories, --export-csv or
  // --import-csv.
  std::string file;
  // --force: a file the command writes may replace one that is there.
  bool force = false;
  // --reselect N: the channel the receiver had selected before a backup.
  std::optional<int> reselectChannel;
  // --channels A-B: the channels a backup reads or a restore programs.
  ChannelRange channels;
  // --verify: --write-memories reads every channel back after its run.
  bool verify = false;
};

inline constexpr const char* kCivctlUsage =
    "usage: civctl [--probe | --init |\n"
    "               --read-memories FILE [--channels A-B] [--reselect N] [--force] |\n"
    "               --write-memories FILE [--channels A-B] [--verify] |\n"
    "               --export-csv FILE [--force] | --import-csv FILE [--force] | --help | "
    "--version]";

// The arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace civ
