#pragma once

#include <functional>
#include <optional>
#include <string>

#include "memories/channel_range.h"
#include "platform/platform.h"

namespace civ {

struct MemoryBackupRequest {
  std::string file;
  // An existing file is replaced only when set.
  bool force = false;
  // The channel the receiver had selected before. The receiver cannot be
  // asked which one that is, so it is selected again only when named.
  std::optional<int> reselectChannel;
  // The receiver's port, as R7000.PIF names it.
  PortChoice port;
  // The channels read; the file's slots for the others stay empty.
  ChannelRange channels;
};

// Where the backup's lines go: `say` the plain report (summary, causes),
// `progress` the running count rewritten in place (none when stderr is no
// terminal), `endProgress` ends that line, and is called before anything
// is said after a progress line, so that nothing is written over its end.
struct BackupOutput {
  std::function<void(const std::string&)> say;
  std::function<void(const std::string&)> progress;
  std::function<void()> endProgress;
};

// civctl --read-memories: opens the receiver's port, reads
// the VFO's frequency and mode, then selects the request's channels (1 to
// 99 unless told) one after another and reads each one's. Writes them to the
// request's file as a station directory of as many slots as the last
// channel, slot n holding channel n, so that a block load of those slots
// into channel 1 puts them back. The receiver is left as it was found:
// the named channel selected again, then the VFO frequency and mode sent
// back. 0 when every channel answered; 1 when one did not (the file is
// still written), and when the receiver never answered (nothing written,
// the link check's cause said). An output file that cannot be written
// throws DeviceError.
int ReadMemories(Platform& platform, const MemoryBackupRequest& request,
                 const BackupOutput& output);

}  // namespace civ
