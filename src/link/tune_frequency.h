#pragma once

#include <string_view>

namespace civ {

struct Session;

// Sends the frequency (command 05) and, unless a multi-frame command holds it
// back, asks for the receiver's status. Does not touch frequencyText. A text
// FrequencyToBcd refuses sends nothing and sounds the error buzz; callers
// that prompt refuse such text before they get here.
void TuneFrequency(Session& session, std::string_view megahertzText);

}  // namespace civ
