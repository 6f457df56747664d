#include "link/request_status.h"

#include "link/civ_frame.h"
#include "link/gathered_frames.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/reply_decoders.h"
#include "link/transceive_listener.h"
#include "model/controller_state.h"
#include "model/status_read_notice.h"
#include "platform/wait.h"

namespace civ {
namespace {

// Leaves the port to the receiver's own frames however the read ends, an
// error included.
struct ListenOnExit {
  ReceiverLink& link;
  SerialPort& port;
  ~ListenOnExit() {
    port.DisarmNotification();
    link.ListenAgain();
  }
};

// One read: arm the notification, send the request, give the first byte
// 0.1 s to come. The handler then gathers for 0.2 s from that byte, once;
// when nothing comes the read has no bytes. A failure anywhere in it repeats
// (or gives up) the whole read.
//
// `toPanel`: the caller puts the answer on the panel, so the answer is newer
// than a frame the receiver volunteered before it in the same bytes.
StatusRead ReadOne(const LinkContext& context, std::uint8_t command, bool toPanel) {
  const auto request = BuildFrame(context.station.link.profile(), command, {});
  std::optional<std::vector<std::uint8_t>> gathered;
  Retrying(context, StepKind::PortTransfer, [&] {
    gathered.reset();
    // A link given up by the recovery is not reopened here: the request
    // goes on with its next step and leaves the status as it was.
    if (!context.station.link.isOpen()) return;
    SerialPort& port = context.station.link.port();
    Platform& platform = context.platform;
    port.ArmNotification([&platform, &port, &gathered] {
      Pause(platform, kGatherWait);
      gathered = port.ReadWaiting();
      port.DisarmNotification();
    });
    const ListenOnExit listen{context.station.link, port};
    // Written here and not through SendFrame: the request and its answer are
    // one step, so a failure anywhere in it is recovered only once and the
    // port it armed is never used after a reopen.
    port.Write(request);
    Pause(context.platform, kFirstByteWait);
  });
  const Micros at = context.platform.clock.Now();
  if (!toPanel) {
    if (gathered && context.station.link.listener() != nullptr)
      context.station.link.listener()->Hear(*gathered, context.station.link.lineFree());
    return {std::move(gathered), false, at};
  }
  return HearStatusRead(context.station.link, command, std::move(gathered), at);
}

// Reopening discards whatever came back after earlier frames.
bool ReopenLink(const LinkContext& context) {
  return Retrying(context, StepKind::PortOpen,
                  [&] { context.station.link.Reopen(context.platform); });
}

}  // namespace

StatusRead HearStatusRead(ReceiverLink& link, std::uint8_t command,
                          std::optional<std::vector<std::uint8_t>> gathered, Micros at) {
  StatusRead read{std::move(gathered), false, at};
  // A frame the receiver volunteered amid the answer is heard, not lost.
  TransceiveListener* listener = link.listener();
  if (!read.bytes || listener == nullptr) return read;
  const auto heard = listener->HearGathered(*read.bytes, command, read.at);
  read.answerCutShort = heard.volunteered && !heard.answered;
  return read;
}

void TakeStatusRead(ReceiverStatus& status, const ReceiverProfile& profile, std::uint8_t command,
                    const StatusRead& read) {
  // A read that not a byte came back to leaves its value as it was, and so
  // does one whose answer a volunteered frame cut short: that frame, newer
  // than the value shown, goes to the panel when the read is over.
  if (!read.bytes || read.answerCutShort) return;
  const GatheredFrames framed = FrameGathered(*read.bytes, command, profile);
  if (command == civcmd::kReadFrequency) {
    status.frequency = KnownFrequency{DecodeFrequencyReply(framed), Learnt::ReadBack, read.at};
    RememberReported(status, *status.frequency);
  } else {
    status.mode = KnownMode{DecodeModeReply(framed, profile), {}, Learnt::ReadBack, read.at};
    RememberReported(status, *status.mode);
  }
}

void RequestStatus(const LinkContext& context) {
  if (context.station.state.statusCheckingDisabled) return;
  const ReceiverLink::LineGuard guard(context.station.link);
  if (context.notice != nullptr) context.notice->ReadStarts();
  if (!ReopenLink(context)) return;
  const ReceiverProfile& profile = context.station.link.profile();
  ReceiverStatus& status = context.station.state.status;
  // Each value is set as soon as its read is over, before the next begins.
  TakeStatusRead(status, profile, civcmd::kReadFrequency,
                 ReadOne(context, civcmd::kReadFrequency, true));
  const StatusRead mode = ReadOne(context, civcmd::kReadMode, true);
  TakeStatusRead(status, profile, civcmd::kReadMode, mode);
  if (mode.bytes && context.notice != nullptr) context.notice->ModeAnswered();
}

StatusAnswers ReadStatusAnswers(const LinkContext& context) {
  const ReceiverLink::LineGuard guard(context.station.link);
  if (!ReopenLink(context)) return {};
  StatusAnswers answers;
  answers.frequency = ReadOne(context, civcmd::kReadFrequency, false).bytes;
  answers.mode = ReadOne(context, civcmd::kReadMode, false).bytes;
  return answers;
}

}  // namespace civ
