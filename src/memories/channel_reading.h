#pragma once

#include <string>

#include "link/frequency.h"
#include "link/request_status.h"
#include "memories/probe_verdict.h"
#include "model/station_directory.h"

namespace civ {

struct LinkContext;
struct ModeCode;
struct ReceiverProfile;

// What the two reads after a selection said about one memory channel.
struct ChannelReading {
  enum class Kind {
    Filled,       // a frequency and one of the four modes
    Empty,        // the receiver answered, with no frequency
    NotAnswered,  // no answer, or a frequency without a mode
  };
  Kind kind = Kind::NotAnswered;
  Frequency frequency;  // for Filled
  const ModeCode* mode = nullptr;
};

// The link check's verdict on a status request's two reads: the echo, an
// answer, or noise.
ProbeVerdict JudgeAnswers(const ReceiverProfile& profile, const StatusAnswers& answers);

// Pure: a frequency answer of all zeros ("none") is an empty channel; the
// frequency keeps the exact hertz of the answer, so 1240.0125 MHz stays so.
ChannelReading ReadingOf(const ProbeVerdict& verdict);

// Selects memory channel `channel`, waits the frame spacing and reads what
// the receiver then shows. The caller holds back the select's status request.
ChannelReading ReadMemoryChannel(const LinkContext& context, int channel);

// Slot `channel` of the backup: "MEMORY n", the frequency in MHz as the
// status line shows it ("145.525") and the mode's directory form, or an
// empty slot for a channel without a station.
StationEntry BackupEntry(int channel, const ChannelReading& reading);

}  // namespace civ
