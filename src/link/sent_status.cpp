#include "link/sent_status.h"

#include <string>

#include "link/frequency_bcd.h"
#include "model/receiver_status.h"

namespace civ {

void RecordSentFrequency(ReceiverStatus& status, std::string_view megahertzText, Micros at) {
  status.frequency =
      KnownFrequency{MegahertzToHertz(megahertzText), std::string(megahertzText), Learnt::Sent, at};
}

void RecordSentMode(ReceiverStatus& status, const ModeCode* mode, std::string_view shownText,
                    Micros at) {
  status.mode = KnownMode{mode, std::string(shownText), Learnt::Sent, at};
}

}  // namespace civ
