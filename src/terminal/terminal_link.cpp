#include "terminal/terminal_link.h"
#include "link/link_context.h"

#include <optional>
#include <span>

#include "link/receiver_link.h"
#include "link/request_status.h"
#include "model/retrying.h"
#include "model/session.h"
#include "model/settings.h"
#include "platform/wait.h"
#include "screen/text_window.h"
#include "terminal/bell_pacer.h"
#include "terminal/terminal_output.h"

namespace civ {
namespace {

std::span<const std::uint8_t> BytesOf(const Key& key) {
  return {reinterpret_cast<const std::uint8_t*>(key.data()), key.size()};
}

// Bells in one batch sound as one anyway; batches close together are paced.
void Show(Session& session, BellPacer& bells, std::span<const std::uint8_t> bytes) {
  Platform& platform = session.platform;
  if (ShowOnTerminal(session.screen(), bytes) > 0 && bells.Allow(platform.clock.Now()))
    platform.speaker.Bell();
}

// Leaves the port unarmed however the wait ends, so that a recovery's own
// prompt never has received bytes drawn over it.
struct DisarmOnExit {
  SerialPort& port;
  ~DisarmOnExit() { port.DisarmNotification(); }
};

// Waits for a key while the display handler shows what arrives. The handler
// takes what is waiting when it runs and returns: a line that never falls
// silent (a pty delivers far more than 1200 baud) must not keep the keyboard
// from being read, and nothing piles up beyond one batch.
Key WaitShowingReceived(Session& session, BellPacer& bells) {
  SerialPort& port = session.station.link.port();
  port.ArmNotification([&session, &bells, &port] { Show(session, bells, port.ReadWaiting()); });
  const DisarmOnExit disarm{port};
  return WaitForKey(session.platform);
}

// Until ESC, or until a step on the port is given up (a device I/O error,
// or ESC at the recovery's prompt).
void Converse(Session& session) {
  TextAdapter& screen = session.screen();
  // Cleared again: a recovery during the open may have written here.
  ClearTextWindow(screen);
  screen.NewLine();
  screen.WriteGlyphs("<ESC> TO RETURN");
  screen.NewLine();
  // Shown before the first batch from the line: a device that floods it
  // would otherwise scroll the way back out of the window unseen.
  session.platform.display.Present();
  BellPacer bells;
  for (;;) {
    std::optional<Key> key;
    if (!Retrying(session, StepKind::TerminalPort,
                  [&] { key = WaitShowingReceived(session, bells); }))
      return;
    if (keys::Is(*key, keys::kEscape)) return;
    Show(session, bells, BytesOf(*key));
    if (!Retrying(session, StepKind::TerminalPort,
                  [&] { session.station.link.port().Write(BytesOf(*key)); }))
      return;
  }
}

}  // namespace

void TerminalLink(Session& session) {
  Platform& platform = session.platform;
  ReceiverLink& link = session.station.link;
  // The receiver's device was chosen with the settings; it is opened again
  // as it was, whatever the terminal port's name means by now.
  const PortChoice receiverPort = link.choice();
  const PortChoice terminalPort = ChoosePort(platform, session.settings.terminalPort);
  ClearTextWindow(session.screen());
  {
    // The receiver's port is closed meanwhile: nobody else may use the line.
    const ReceiverLink::LineGuard lineHeld(link);
    link.Close(platform);
    if (Retrying(session, StepKind::TerminalPort, [&] { link.Open(platform, terminalPort); }))
      Converse(session);

    ClearTextWindow(session.screen());
    Retrying(LinkOf(session), StepKind::PortOpen, [&] { link.OpenAgain(platform, receiverPort); });
  }
  RequestStatus(LinkOf(session));
}

}  // namespace civ
