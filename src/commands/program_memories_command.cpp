#include <string>

#include "commands/channel_number.h"
#include "commands/command_handlers.h"
#include "commands/held_flag.h"
#include "commands/mode_menu.h"
#include "commands/select_memory_channel.h"
#include "commands/set_mode.h"
#include "commands/write_memory.h"
#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
#include "link/mode_code.h"
#include "link/request_status.h"
#include "link/session.h"
#include "link/tune_frequency.h"
#include "model/number_text.h"
#include "screen/line_input.h"
#include "screen/screens.h"
#include "screen/sounds.h"

namespace civ {
namespace {

// The channel to program, or nullopt when the operator ends the command
// with 0 or an empty line.
std::optional<int> AskChannel(Session& session) {
  TextAdapter& screen = session.screen();
  // Only shown: the operator still types the number.
  const int suggestion = NextChannel(session.state.selectedMemory);
  for (;;) {
    ClearTextWindow(screen);
    WriteAt(screen, 20, 1, "NEXT MEMORY" + PrintedNumber(static_cast<float>(suggestion)));
    screen.Locate(22, 1);
    const float typed = AskNumber(session.platform, "MEMORY #");
    if (typed == 0) return std::nullopt;
    // Negative numbers and fractions name no channel; they are refused like
    // numbers above 99 rather than sent as a byte the receiver would misread.
    if (const auto channel = ChannelNumber(typed)) return channel;
    ErrorBuzz(session.platform);
  }
}

// The frequency as typed. Refused besides the out-of-range values: a text
// with more decimals than whole hertz, which the five frequency bytes cannot
// carry, so that a cycle never selects a channel and then stops short of
// writing it.
std::string AskFrequency(Session& session) {
  TextAdapter& screen = session.screen();
  for (;;) {
    ClearTextWindow(screen);
    screen.NewLine();
    std::string text = AskText(session.platform, "FREQUENCY (MHz)");
    const float megahertz = LeadingSingle(text);
    if (InTuningRange(megahertz) && FrequencyToBcd(text)) return text;
    ErrorBuzz(session.platform);
  }
}

void ProgramChannel(Session& session, int channel, const std::string& frequency,
                    const ModeCode& mode) {
  Platform& platform = session.platform;
  SelectMemoryChannel(session, channel);
  Pause(platform, kFrameSpacing);
  TuneFrequency(session, frequency);
  Pause(platform, kFrameSpacing);
  session.state.modeText = std::string(mode.screenText);
  SetMode(session, mode);
  Pause(platform, kFrameSpacing);
  WriteMemory(session);
}

}  // namespace

void ProgramMemoriesCommand(Session& session) {
  ControllerState& state = session.state;
  HeldFlag entryActive(state.memoryEntryActive);
  for (;;) {
    entryActive.Set();
    const auto channel = AskChannel(session);
    if (!channel) {
      entryActive.Clear();
      RequestStatus(session);
      return;
    }
    state.selectedMemory = static_cast<float>(*channel);
    const std::string frequency = AskFrequency(session);
    if (state.statusCheckingDisabled) state.frequencyText = frequency + " MHz";
    // Once a channel is accepted the cycle runs to its write: only a mode
    // key leaves the menu.
    const ModeCode* mode = ModeMenu(session.platform, MenuEnter::Ignored);
    KeyClick(session.platform, session.settings);
    ProgramChannel(session, *channel, frequency, *mode);
  }
}

}  // namespace civ
