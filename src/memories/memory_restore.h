#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace civ {

struct MemoryRestoreRequest {
  std::string file;
  int firstChannel = 0;
  int lastChannel = 0;
  // Every channel read back after the run.
  bool verify = false;
  // The receiver's port, as R7000.PIF names it.
  PortChoice port;
};

// Where the restore's lines go: `say` the plain report, `progress` the
// running count (none when stderr is no terminal); `say` ends a progress
// line before it prints. `stopAsked` is asked before each channel: true once
// the program has been told to end (SIGINT, SIGTERM).
struct RestoreOutput {
  std::function<void(const std::string&)> say;
  std::function<void(const std::string&)> progress;
  std::function<bool()> stopAsked;
};

// civctl --write-memories: programs the receiver from a directory file, slot
// n into channel n for the channels asked for. A slot with a station gets
// the block load's select, frequency, mode and write frames and pauses; an
// empty one is cleared (select and 0B). The VFO's frequency and mode are
// read first and sent back at the end, so the receiver is left as it was
// found. A stop asked for ends the run between two channels, never inside
// one. With `verify` every channel is selected and read back after the run
// and each one that differs is told by number.
//
// 0 when every channel was written (and, with verify, read back the same);
// 1 when a slot cannot be stored or the receiver never answered (nothing
// sent), when the run was stopped or a step on the line failed (how far it
// got is told), or when a channel read back differs. A file that cannot be
// read throws DeviceError before the receiver is touched.
int WriteMemories(Platform& platform, const MemoryRestoreRequest& request,
                  const RestoreOutput& output);

}  // namespace civ
