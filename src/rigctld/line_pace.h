#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "link/background_status_read.h"
#include "link/receiver_access.h"
#include "link/station.h"
#include "platform/platform.h"

namespace civ {}

namespace civ::rigctld {

// The clients' one way onto the line, the same wherever the operator is: one
// set at a time, whoever sent it. A set's frame goes out, the client is
// answered once it has left the port, then the status is read back as the
// keys do; the next set waits for that read to end and for the receiver's
// pause after the frame. None of it waits inside a step of the wait, so the
// keys are served throughout, and the port never holds more than one set's
// frame ahead of the line. The operator's hold flags do not reach it: they
// hold back the operator's own status requests only.
//
// It also keeps the model fresh behind the clients' reads, which never wait:
// a read of a value over a second old, not heard from the receiver since,
// has the status read the next time the line is free and no client has sent
// a command line for a while (or, for clients that are never quiet, a
// second after that read), once a second at most whatever the clients.
//
// Whoever else reaches for the port (the operator's command) stops a
// read-back there; the client was answered already.
class LinePace {
 public:
  static constexpr Micros kFreshFor = kMicrosPerSecond;
  // A client's open reads and then sets at once: its set must not wait
  // behind a read that its own reads started.
  static constexpr Micros kQuietBeforeRefresh = 300'000;
  // Clients that poll faster than that are never quiet: their reads are
  // refreshed all the same once the first stale read has waited this long.
  static constexpr Micros kLongestQuietWait = kMicrosPerSecond;
  // However long the port says its output takes, a stalled line never
  // keeps a set's answer longer than this.
  static constexpr Micros kLongestDrain = kMicrosPerSecond;

  // `answer` is called with the set's owner once its frame has left the
  // port.
  LinePace(Platform& platform, Station& station, std::function<void(std::uint64_t owner)> answer);
  ~LinePace();
  LinePace(const LinePace&) = delete;
  LinePace& operator=(const LinePace&) = delete;

  // A set may go on the line now.
  bool ReadyForSet() const;
  // A job of the operator's holds the line.
  bool HeldByOthers() const { return !station_.link.lineFree() && !busy(); }
  // When a set may go next: the end of the pause after the last one (perhaps
  // past); nothing while the line is held, by us or the operator.
  std::optional<Micros> NextSetAt() const {
    if (busy() || !station_.link.lineFree()) return std::nullopt;
    return nextSetAt_;
  }
  // Puts the change's frame on the line for `owner`. A failed frame is
  // answered at once with the returned status; nothing means the answer
  // comes through `answer`.
  std::optional<int> Begin(std::uint64_t owner, const ReceiverChange& change);

  // A client read a frequency or mode; one that is stale is read again.
  void NoteRead();
  // A client sent a complete command line.
  void NoteClientCommand();

  // Runs what is due; the next moment something is.
  void Advance();
  std::optional<Micros> NextWake() const;

 private:
  enum class Phase { Idle, Draining, ReadingBack, Refreshing };

  bool busy() const { return phase_ != Phase::Idle; }
  bool Stale() const;
  std::optional<Micros> RefreshAt() const;
  // When the port says the set's bytes have crossed the line, at most the
  // drain's limit; nothing when the port cannot say.
  std::optional<Micros> PortDrainedAt() const;
  void Drained();
  void Ended();
  // Lets the operator take the line between our steps.
  void HoldBetweenSteps();
  void GiveWay();

  Platform& platform_;
  Station& station_;
  std::function<void(std::uint64_t)> answer_;
  BackgroundStatusRead read_;
  Phase phase_ = Phase::Idle;
  std::optional<ReceiverLink::LineGuard> guard_;
  std::uint64_t owner_ = 0;
  Micros drainedAt_ = 0;
  Micros drainLimit_ = 0;
  bool readBack_ = true;
  Micros nextSetAt_ = 0;
  std::optional<Micros> refreshWantedSince_;
  std::optional<Micros> lastRefresh_;
  std::optional<Micros> lastClientCommand_;
};

}  // namespace civ::rigctld
