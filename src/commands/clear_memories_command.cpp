#include "commands/command_handlers.h"
#include "link/civ_frame.h"
#include "link/clear_memory.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/receiver_link.h"
#include "link/request_status.h"
#include "link/select_memory_channel.h"
#include "model/controller_state.h"
#include "model/held_flag.h"
#include "model/number_text.h"
#include "model/session.h"
#include "platform/wait.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

// A single-key question on row 20, answered by the upper-cased key. No click
// sounds, as the key only chooses a way on.
char AskKey(Session& session, std::string_view question) {
  WriteAt(session.screen(), 20, 1, question);
  return WaitForAnyKey(session.platform);
}

void ShowProgress(TextAdapter& screen, int channel) {
  ClearMessageLine(screen);
  WriteAt(screen, kMessageRow, 1,
          " CLEARING MEMORY #" + PrintedNumber(static_cast<float>(channel)) + " (<ESC> TO HALT)");
}

// The receiver's channels upward, a key read between channels without waiting so
// the run never stops for the operator. Only one key is taken per channel, so
// ESC behind another key halts one channel later; ESC never splits a
// channel's two frames. A channel the link gave up for good (the operator's
// ESC at the recovery) halts the run as ESC does. Either way the receiver
// is left on channel 1.
void ClearAllChannels(Session& session, HeldFlag& clearActive) {
  TextAdapter& screen = session.screen();
  const ReceiverLink::LineGuard lineHeld(session.station.link);
  ClearTextWindow(screen);
  const ReceiverProfile& profile = session.station.link.profile();
  for (int channel = profile.firstChannel; channel <= profile.lastChannel; ++channel) {
    const std::optional<Key> key = PollKey(session.platform);
    ShowProgress(screen, channel);
    const bool halted = key && keys::Is(*key, keys::kEscape);
    if (halted) KeyClick(session.platform, session.settings);
    if (halted || !ClearMemoryChannel(LinkOf(session), channel)) {
      SelectMemoryChannel(LinkOf(session), profile.firstChannel);
      clearActive.Clear();
      RequestStatus(LinkOf(session));
      return;
    }
  }
  SelectMemoryChannel(LinkOf(session), profile.firstChannel);
  RequestStatus(LinkOf(session));
  clearActive.Clear();
}

// The channel to clear, or nullopt when the operator leaves with 0 or an
// empty line. Negative numbers, numbers above 99 and fractions are refused.
std::optional<int> AskChannelToClear(Session& session) {
  return AskNumberUntilAccepted<int>(session.platform, {.prompt = "MEMORY # TO CLEAR"},
                                     [&profile = session.station.link.profile()](float typed) {
                                       return ChannelNumber(profile, typed);
                                     });
}

}  // namespace

void ClearMemoriesCommand(Session& session) {
  TextAdapter& screen = session.screen();
  HeldFlag clearActive(session.station.state.memoryClearActive, session.station.state.hold);
  for (;;) {
    clearActive.Set();
    ClearTextWindow(screen);
    const char choice = AskKey(session, "CLEAR (A)LL OR (S)ELECTED MEMORIES");
    if (choice == keys::kEnter) {
      RequestStatus(LinkOf(session));
      clearActive.Clear();
      return;
    }
    if (choice == 'A') {
      ClearTextWindow(screen);
      // The bell sounds whatever the key-beep setting: this run cannot be
      // undone.
      session.platform.speaker.Bell();
      // Only Y starts the run: a stray key, ESC above all, must never wipe
      // every channel.
      WriteAt(screen, 20, 1, "ARE YOU SURE ?? (Y/N)");
      if (WaitForOneOf(session.platform, "YN\x1B") != 'Y') continue;
      ClearAllChannels(session, clearActive);
      return;
    }
    const auto channel = AskChannelToClear(session);
    if (!channel) {
      clearActive.Clear();
      RequestStatus(LinkOf(session));
      return;
    }
    ClearMemoryChannel(LinkOf(session), *channel);
  }
}

}  // namespace civ
