// The receiver's front panel: the dial and the mode keys, and the
// transceive frames that tell the line of them.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/receiver_bcd.h"
#include "sim/receiver_model.h"

namespace civ::sim {
namespace {

constexpr std::uint8_t kPreambleByte = 0xFE;
constexpr std::uint8_t kEndByte = 0xFD;
constexpr std::uint8_t kBroadcast = 0x00;
constexpr std::uint8_t kTransceiveFrequency = 0x00;
constexpr std::uint8_t kTransceiveMode = 0x01;

}  // namespace

// The full value goes into hertz_, while the frame carries its low ten digits: 145500000 is told
// as 00 00 50 45 01.
void ReceiverModel::TurnDial(std::uint64_t hertz, Micros at) {
  SchedulePanel({at, hertz, {}});
}

void ReceiverModel::PressModeKey(std::vector<std::uint8_t> mode, Micros at) {
  if (mode.empty() || mode.size() > 2)
    throw std::invalid_argument("a mode is one or two bytes of command 06");
  SchedulePanel({at, std::nullopt, std::move(mode)});
}

// Frames for the line are only queued here; they start out at a later call that commits answers.
void ReceiverModel::AdvanceTo(Micros now) {
  Consulted(now);
  ApplyPanelUpTo(now);
}

// Changes may be scheduled in any order. Those with equal times keep the order of the calls, so
// the last one made wins.
void ReceiverModel::SchedulePanel(PanelChange change) {
  const auto later =
      std::upper_bound(panel_.begin(), panel_.end(), change.at,
                       [](Micros at, const PanelChange& queued) { return at < queued.at; });
  panel_.insert(later, std::move(change));
  // A change at or before a time already given has happened.
  ApplyPanelUpTo(latestNow_);
}

void ReceiverModel::ApplyPanelUpTo(Micros at) {
  while (!panel_.empty() && panel_.front().at <= at) {
    PanelChange change = std::move(panel_.front());
    // Removed before the condition is looked at, so a change made while the receiver is off is
    // lost and does not come back at power-on.
    panel_.pop_front();
    if (condition_ == Condition::PoweredOff) continue;
    std::vector<std::uint8_t> frame{kPreambleByte, kPreambleByte, kBroadcast, options_.address};
    if (change.hertz) {
      hertz_ = *change.hertz;
      frame.push_back(kTransceiveFrequency);
      const auto digits = BcdFromHertz(hertz_);
      frame.insert(frame.end(), digits.begin(), digits.end());
    } else {
      mode_ = change.mode;
      frame.push_back(kTransceiveMode);
      frame.insert(frame.end(), mode_.begin(), mode_.end());
    }
    frame.push_back(kEndByte);
    // Checked after the state has changed, so an untold change still shows in hertz() and mode().
    if (!options_.transceive || condition_ == Condition::NoInterface) continue;
    // Garbled noise keeps the length of the real frame but is not logged as sent.
    const bool garbled = condition_ == Condition::Garbage;
    if (garbled)
      for (auto& byte : frame) byte = NextGarbageByte();
    // Volunteered at once, behind any answer due before it.
    const auto after = std::upper_bound(
        pendingAnswers_.begin(), pendingAnswers_.end(), change.at,
        [](Micros at, const PendingAnswer& queued) { return at < queued.earliest; });
    // The change's own time is used with no answer latency added, and frames of equal time keep
    // their order.
    pendingAnswers_.insert(after, {change.at, std::move(frame), !garbled});
  }
}

}  // namespace civ::sim
