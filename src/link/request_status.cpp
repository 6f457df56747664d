#include "link/request_status.h"

#include "link/civ_frame.h"
#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/reply_decoders.h"
#include "link/transceive_listener.h"
#include "model/controller_state.h"
#include "model/status_read_notice.h"
#include "platform/wait.h"

namespace civ {
namespace {

constexpr double kFirstByteWait = 0.1;
constexpr double kGatherWait = 0.2;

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
std::optional<std::vector<std::uint8_t>> ReadOne(const LinkContext& context, std::uint8_t command) {
  const auto request = BuildFrame(context.link.profile(), command, {});
  std::optional<std::vector<std::uint8_t>> gathered;
  Retrying(context, StepKind::PortTransfer, [&] {
    gathered.reset();
    // A link given up by the recovery is not reopened here: the request
    // goes on with its next step and leaves the status as it was.
    if (!context.link.isOpen()) return;
    SerialPort& port = context.link.port();
    Platform& platform = context.platform;
    port.ArmNotification([&platform, &port, &gathered] {
      Pause(platform, kGatherWait);
      gathered = port.ReadWaiting();
      port.DisarmNotification();
    });
    const ListenOnExit listen{context.link, port};
    // Written here and not through SendFrame: the request and its answer are
    // one step, so a failure anywhere in it is recovered only once and the
    // port it armed is never used after a reopen.
    port.Write(request);
    Pause(context.platform, kFirstByteWait);
  });
  // A frame the receiver volunteered amid the answer is heard, not lost.
  if (gathered && context.link.listener() != nullptr)
    context.link.listener()->HearGathered(*gathered, command);
  return gathered;
}

// Reopening discards whatever came back after earlier frames.
bool ReopenLink(const LinkContext& context) {
  return Retrying(context, StepKind::PortOpen, [&] { context.link.Reopen(context.platform); });
}

}  // namespace

void RequestStatus(const LinkContext& context) {
  if (context.state.statusCheckingDisabled) return;
  const ReceiverLink::LineGuard guard(context.link);
  if (context.notice != nullptr) context.notice->ReadStarts();
  if (!ReopenLink(context)) return;
  const ReceiverProfile& profile = context.link.profile();
  ReceiverStatus& status = context.state.status;
  // Each value is set as soon as its read is over, before the next begins;
  // a read that not a byte came back to leaves its value as it was.
  if (auto bytes = ReadOne(context, civcmd::kReadFrequency)) {
    status.frequency = KnownFrequency{
        DecodeFrequencyReply(*bytes, profile), {}, Learnt::ReadBack, context.platform.clock.Now()};
  }
  if (auto bytes = ReadOne(context, civcmd::kReadMode)) {
    status.mode = KnownMode{
        DecodeModeReply(*bytes, profile), {}, Learnt::ReadBack, context.platform.clock.Now()};
    if (context.notice != nullptr) context.notice->ModeAnswered();
  }
}

StatusAnswers ReadStatusAnswers(const LinkContext& context) {
  const ReceiverLink::LineGuard guard(context.link);
  if (!ReopenLink(context)) return {};
  StatusAnswers answers;
  answers.frequency = ReadOne(context, civcmd::kReadFrequency);
  answers.mode = ReadOne(context, civcmd::kReadMode);
  return answers;
}

}  // namespace civ
