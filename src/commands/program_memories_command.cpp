#include <string>

#include "commands/command_handlers.h"
#include "commands/mode_menu.h"
#include "link/frequency.h"
#include "link/link_context.h"
#include "link/memory_channel.h"
#include "link/program_memory_channel.h"
#include "link/receiver_profile.h"
#include "link/request_status.h"
#include "model/answer_parsing.h"
#include "model/controller_state.h"
#include "model/held_flag.h"
#include "model/number_text.h"
#include "model/session.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

// The channel to program, or nullopt when the operator ends the command
// with 0 or an empty line.
std::optional<int> AskChannel(Session& session) {
  // Only shown: the operator still types the number.
  const std::string suggestion =
      "NEXT MEMORY" +
      PrintedNumber(static_cast<float>(NextChannel(session.station.link.profile(),
                                                   session.station.state.status.selectedChannel)));
  const Question question{.prompt = "MEMORY #", .layout = [&suggestion](TextAdapter& screen) {
                            ClearTextWindow(screen);
                            WriteAt(screen, 20, 1, suggestion);
                            screen.Locate(22, 1);
                          }};
  // Negative numbers and fractions name no channel; they are refused like
  // numbers above 99 rather than sent as a byte the receiver would misread.
  const ReceiverProfile& profile = session.station.link.profile();
  return AskNumberUntilAccepted<int>(session.platform, question, [&profile](float typed) {
    return ChannelNumber(profile, typed);
  });
}

struct AnsweredFrequency {
  std::string text;  // as typed, for the panel
  Frequency frequency;
};

// The frequency as typed. Refused besides the out-of-range values: a text
// with more decimals than whole hertz, which the five frequency bytes cannot
// carry, so that a cycle never selects a channel and then stops short of
// writing it.
AnsweredFrequency AskFrequency(Session& session) {
  return *AskTextUntilAccepted<AnsweredFrequency>(
      session.platform, {.prompt = "FREQUENCY (MHz)", .zeroLeaves = false},
      [&profile = session.station.link.profile()](
          const std::string& text) -> std::optional<AnsweredFrequency> {
        const auto frequency = profile.TunableFrequency(text);
        if (!frequency) return std::nullopt;
        return AnsweredFrequency{text, *frequency};
      });
}

}  // namespace

void ProgramMemoriesCommand(Session& session) {
  ControllerState& state = session.station.state;
  HeldFlag entryActive(state.memoryEntryActive, state.hold);
  for (;;) {
    entryActive.Set();
    const auto channel = AskChannel(session);
    if (!channel) {
      entryActive.Clear();
      RequestStatus(LinkOf(session));
      return;
    }
    const int selectedBefore = state.status.selectedChannel;
    state.status.selectedChannel = *channel;
    const AnsweredFrequency typed = AskFrequency(session);
    // Once a channel is accepted the cycle runs to its write: only a mode
    // key leaves the menu.
    const ModeCode* mode =
        ModeMenu(session.platform, session.station.link.profile(), MenuEnter::Ignored);
    KeyClick(session.platform, session.settings);
    // What the cycle shows is only what went out: the select records its
    // channel as its frame goes, and a cycle the operator gave up at the
    // recovery's question leaves the frequency and mode as they were.
    state.status.selectedChannel = selectedBefore;
    if (ProgramMemoryChannel(LinkOf(session), *channel, typed.frequency, mode,
                             ShowWrittenChannel::Sent) == SendOutcome::Sent)
      KeepTypedText(state.typedFrequency, state.status, typed.text, typed.frequency.hertz());
  }
}

}  // namespace civ
