#include "rigctld/line_pace.h"

#include <algorithm>

#include "link/civ_frame.h"
#include "link/line_change.h"
#include "link/link_context.h"
#include "link/station.h"
#include "platform/device_error.h"
#include "rigctld/hamlib_status.h"

namespace civ::rigctld {

LinePace::LinePace(Platform& platform, Station& station, std::function<void(std::uint64_t)> answer)
    : platform_(platform),
      station_(station),
      answer_(std::move(answer)),
      read_(platform, station.link, station.state) {}

LinePace::~LinePace() {
  station_.link.ClearBackgroundHold();
  read_.Stop();
  guard_.reset();
}

bool LinePace::ReadyForSet() const {
  return !busy() && station_.link.lineFree() && platform_.clock.Now() >= nextSetAt_;
}

std::optional<int> LinePace::Begin(std::uint64_t owner, const ReceiverChange& change) {
  guard_.emplace(station_.link);
  const int outcome = status::Of(SendChange(platform_, station_, change));
  if (outcome != status::Ok) {
    guard_.reset();
    return outcome;
  }
  phase_ = Phase::Draining;
  owner_ = owner;
  readBack_ = !station_.state.statusCheckingDisabled;
  const Micros now = platform_.clock.Now();
  drainLimit_ = now + kLongestDrain;
  drainedAt_ = PortDrainedAt().value_or(now);
  HoldBetweenSteps();
  return std::nullopt;
}

void LinePace::Advance() {
  const Micros now = platform_.clock.Now();
  switch (phase_) {
    case Phase::Draining:
      if (now < drainedAt_) return;
      station_.link.ClearBackgroundHold();
      if (guard_) {
        // Asked again, as a drain does: a line running behind the driver's
        // count still has bytes queued.
        if (const auto again = PortDrainedAt(); again && *again > now) {
          drainedAt_ = *again;
          HoldBetweenSteps();
          return;
        }
      }
      Drained();
      return;
    case Phase::ReadingBack:
    case Phase::Refreshing:
      read_.Advance();
      if (!read_.running()) Ended();
      return;
    case Phase::Idle:
      if (const auto at = RefreshAt(); at && now >= *at && station_.link.lineFree()) {
        refreshWantedSince_.reset();
        if (!Stale()) return;
        lastRefresh_ = now;
        phase_ = Phase::Refreshing;
        read_.Start();
      }
      return;
  }
}

std::optional<Micros> LinePace::NextWake() const {
  const Micros now = platform_.clock.Now();
  switch (phase_) {
    case Phase::Draining:
      return drainedAt_;
    case Phase::ReadingBack:
    case Phase::Refreshing:
      return read_.running() ? read_.NextWake() : now;
    case Phase::Idle:
      return station_.link.lineFree() ? RefreshAt() : std::nullopt;
  }
  return std::nullopt;
}

std::optional<Micros> LinePace::PortDrainedAt() const {
  try {
    return std::min(station_.link.port().OutputDrainedAt(), drainLimit_);
  } catch (const DeviceError&) {
    // A port that cannot say has nothing more to wait for.
    return std::nullopt;
  }
}

void LinePace::Drained() {
  const Micros now = platform_.clock.Now();
  nextSetAt_ = std::max(now, drainedAt_) + SecondsToMicros(kFrameSpacing);
  const bool readBack = readBack_ && guard_ && !station_.state.statusCheckingDisabled;
  phase_ = readBack ? Phase::ReadingBack : Phase::Idle;
  // The client first: what the read-back finds changes nothing of its answer.
  answer_(owner_);
  if (readBack) {
    read_.Start();
  } else {
    platform_.clock.watches().RequestRedraw();
  }
  guard_.reset();
}

void LinePace::Ended() {
  phase_ = Phase::Idle;
  nextSetAt_ = std::max(nextSetAt_, platform_.clock.Now());
  // Drawn by the command loop when it next draws; a question or the
  // directory on the screen draws nothing of it.
  platform_.clock.watches().RequestRedraw();
}

bool LinePace::Stale() const {
  const KnownFrequency* known = NewestFrequency(station_.state.status);
  return !(known != nullptr &&
           (known->how == Learnt::Transceive || platform_.clock.Now() - known->at < kFreshFor));
}

std::optional<Micros> LinePace::RefreshAt() const {
  if (!refreshWantedSince_ || station_.state.statusCheckingDisabled) return std::nullopt;
  Micros at = nextSetAt_;
  if (lastClientCommand_)
    at = std::max(at, std::min(*lastClientCommand_ + kQuietBeforeRefresh,
                               *refreshWantedSince_ + kLongestQuietWait));
  if (lastRefresh_) at = std::max(at, *lastRefresh_ + kFreshFor);
  return at;
}

void LinePace::NoteRead() {
  if (!refreshWantedSince_ && Stale()) refreshWantedSince_ = platform_.clock.Now();
}

void LinePace::NoteClientCommand() {
  lastClientCommand_ = platform_.clock.Now();
}

void LinePace::HoldBetweenSteps() {
  station_.link.SetBackgroundHold([this] { GiveWay(); });
}

// The frame is out: the client is still answered once it has left the
// port, but the read-back is the operator's to make now.
void LinePace::GiveWay() {
  readBack_ = false;
  guard_.reset();
}

}  // namespace civ::rigctld
