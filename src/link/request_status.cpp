#include "link/request_status.h"

#include "link/civ_frame.h"
#include "link/receiver_link.h"
#include "link/reply_decoders.h"
#include "model/controller_state.h"
#include "model/retrying.h"
#include "platform/wait.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr double kFirstByteWait = 0.1;
constexpr double kGatherWait = 0.2;

// Leaves the port unarmed however the read ends, an error included.
struct DisarmOnExit {
  SerialPort& port;
  ~DisarmOnExit() { port.DisarmNotification(); }
};

// One read: arm the notification, send the request, give the first byte
// 0.1 s to come. The handler then gathers for 0.2 s from that byte, once;
// when nothing comes the read has no bytes. A failure anywhere in it repeats
// (or gives up) the whole read.
std::optional<std::vector<std::uint8_t>> ReadOne(Session& session, std::uint8_t command) {
  const auto request = BuildFrame(command, {});
  std::optional<std::vector<std::uint8_t>> gathered;
  Retrying(session, StepKind::PortTransfer, [&] {
    gathered.reset();
    // A link given up by the recovery is not reopened here: the request
    // goes on with its next step and leaves the texts as they were.
    if (!session.link.isOpen()) return;
    SerialPort& port = session.link.port();
    port.ArmNotification([&session, &port, &gathered] {
      Pause(session.platform, kGatherWait);
      gathered = port.ReadWaiting();
      port.DisarmNotification();
    });
    const DisarmOnExit disarm{port};
    // Written here and not through SendFrame: the request and its answer are
    // one step, so a failure anywhere in it is recovered only once and the
    // port it armed is never used after a reopen.
    port.Write(request);
    Pause(session.platform, kFirstByteWait);
  });
  return gathered;
}

// Reopening discards whatever came back after earlier frames.
bool ReopenLink(Session& session) {
  return Retrying(session, StepKind::PortOpen, [&] { session.link.Reopen(session.platform); });
}

}  // namespace

void RequestStatus(Session& session) {
  if (session.state.statusCheckingDisabled) return;
  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  WriteAt(screen, kMessageRow, 28, "** REQUESTING STATUS **");
  if (!ReopenLink(session)) return;
  // Each text is set as soon as its read is over, before the next begins.
  if (auto bytes = ReadOne(session, civcmd::kReadFrequency))
    session.state.frequencyText = DecodeFrequencyReply(*bytes);
  if (auto bytes = ReadOne(session, civcmd::kReadMode)) {
    session.state.modeText = DecodeModeReply(*bytes);
    ClearTextWindow(screen);
  }
}

StatusAnswers ReadStatusAnswers(Session& session) {
  if (!ReopenLink(session)) return {};
  StatusAnswers answers;
  answers.frequency = ReadOne(session, civcmd::kReadFrequency);
  answers.mode = ReadOne(session, civcmd::kReadMode);
  return answers;
}

}  // namespace civ
