#include "link/request_status.h"

#include <functional>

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
// 0.1 s to come. The handler then gathers for 0.2 s from that byte and
// decodes, once; when nothing comes the text keeps its value. A failure
// anywhere in it repeats (or gives up) the whole read.
void ReadOne(Session& session, std::uint8_t command,
             const std::function<void(std::span<const std::uint8_t>)>& decode) {
  const auto request = BuildFrame(command, {});
  Retrying(session, StepKind::PortTransfer, [&] {
    // A link given up by the recovery is not reopened here: the request
    // goes on with its next step and leaves the texts as they were.
    if (!session.link.isOpen()) return;
    SerialPort& port = session.link.port();
    port.ArmNotification([&session, &port, &decode] {
      Pause(session.platform, kGatherWait);
      decode(port.ReadWaiting());
      port.DisarmNotification();
    });
    const DisarmOnExit disarm{port};
    // Written here and not through SendFrame: the request and its answer are
    // one step, so a failure anywhere in it is recovered only once and the
    // port it armed is never used after a reopen.
    port.Write(request);
    Pause(session.platform, kFirstByteWait);
  });
}

}  // namespace

void RequestStatus(Session& session) {
  if (session.state.statusCheckingDisabled) return;
  TextAdapter& screen = session.screen();
  ClearTextWindow(screen);
  WriteAt(screen, kMessageRow, 28, "** REQUESTING STATUS **");

  // Reopening discards whatever came back after earlier frames.
  if (!Retrying(session, StepKind::PortOpen, [&] { session.link.Reopen(session.platform); }))
    return;

  ReadOne(session, civcmd::kReadFrequency, [&session](std::span<const std::uint8_t> bytes) {
    session.state.frequencyText = DecodeFrequencyReply(bytes);
  });
  ReadOne(session, civcmd::kReadMode, [&session, &screen](std::span<const std::uint8_t> bytes) {
    session.state.modeText = DecodeModeReply(bytes);
    ClearTextWindow(screen);
  });
}

}  // namespace civ
