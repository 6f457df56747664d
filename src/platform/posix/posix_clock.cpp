#include "platform/posix/posix_clock.h"

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/device_error.h"
#include "platform/posix/monotonic_time.h"
#include "platform/posix/posix_display.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/signal_events.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminated.h"

namespace civ::posix {
namespace {

constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;

bool Readable(int descriptor) {
  if (descriptor < 0) return false;
  pollfd watched{descriptor, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | kHangUp)) != 0;
}

}  // namespace

PosixClock::PosixClock(SerialPorts& ports, ClockWatch watch) : watch_(watch) {
  signals_.clock = this;
  signalsWatch_ = watches().Add(signals_, [this] { ActOnSignals(); });
  if (watch_.keyboard != nullptr) {
    keys_.keyboard = watch_.keyboard;
    keysWatch_ = watches().Add(
        keys_, [this] { keys_.keyboard->Pump(); }, WatchFor::Keys);
  }
  ports.WatchThrough(watches());
}

bool PosixClock::KeySource::InputWaiting() {
  // Keys the terminal library has buffered show on no descriptor.
  return keyboard->Pump();
}

PollHandle PosixClock::KeySource::pollHandle() const {
  const int fd = keyboard->inputFd();
  return fd >= 0 ? PollHandle::Watch(fd) : PollHandle::None();
}

bool PosixClock::SignalSource::InputWaiting() {
  return Readable(clock->Signals()->wakeFd());
}

PollHandle PosixClock::SignalSource::pollHandle() const {
  return PollHandle::Watch(clock->Signals()->wakeFd());
}

Micros PosixClock::Now() {
  return MonotonicNow();
}

LocalDateTime PosixClock::LocalNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  result.microsecond = static_cast<int>(now.tv_nsec / 1000);
  if (result.second > 59) {
    // A leap second reads as the end of the ordinary one before it.
    result.second = 59;
    result.microsecond = 999'999;
  }
  return result;
}

SignalEvents* PosixClock::Signals() const {
  if (watch_.terminal != nullptr) {
    return watch_.terminal->active() ? &watch_.terminal->signals() : nullptr;
  }
  return watch_.signals;
}

bool PosixClock::ActOnSignals() {
  SignalEvents* signals = Signals();
  if (signals == nullptr) return false;
  SignalEvents::Pending pending = signals->Take();
  if (pending.terminateSignal != 0) throw Terminated(pending.terminateSignal);
  bool redraw = pending.resized || pending.continued;
  if (pending.suspendAsked && watch_.terminal != nullptr) {
    watch_.terminal->Suspend();
    // Whatever came while stopped (the SIGCONT, a resize, an end) counts.
    pending = signals->Take();
    if (pending.terminateSignal != 0) throw Terminated(pending.terminateSignal);
    redraw = true;
  }
  if (!redraw) return false;
  if (watch_.terminal != nullptr) watch_.terminal->FollowResize();
  if (watch_.display != nullptr) watch_.display->Invalidate();
  return true;
}

void PosixClock::Block(Micros deadline, bool wakeOnKey) {
  // After a resize or a stop the caller presents the redrawn screen first.
  if (ActOnSignals()) return;
  PosixKeyboard* keyboard = wakeOnKey ? watch_.keyboard : nullptr;
  if (keyboard != nullptr && keyboard->Pump()) return;

  std::vector<pollfd> watched;
  int keyFd = -1;
  bool deviceGone = false;
  watches().ForEachWatched(keyboard != nullptr, [&](WaitSource& source) {
    // A timer of the program's own (a network client's deadline) has no
    // descriptor: the wait ends at its time instead.
    if (const auto arrival = source.NextArrival()) deadline = std::min(deadline, *arrival);
    const PollHandle handle = source.pollHandle();
    if (handle.deviceGone) deviceGone = true;
    if (handle.descriptor < 0) return;
    if (&source == &keys_) keyFd = handle.descriptor;
    watched.push_back({handle.descriptor, POLLIN, 0});
  });
  // The caller's next look at the source reports the loss.
  if (deviceGone) return;

  // The timeout alone may run late by a thousandth of the wait; the timer
  // ends it on time.
  const int timerFd = timer_.ArmAt(deadline);
  if (timerFd >= 0) watched.push_back({timerFd, POLLIN, 0});
  const std::optional<timespec> timeout = TimeoutUntil(deadline, MonotonicNow());
  const int ready = ::ppoll(watched.data(), watched.size(), timeout ? &*timeout : nullptr, nullptr);
  if (ready < 0) {
    if (errno == EINTR) {
      ActOnSignals();
      return;
    }
    throw DeviceError(ErrorCode::OutOfMemory, "wait", "poll failed");
  }
  for (const pollfd& entry : watched) {
    if (entry.fd == keyFd && (entry.revents & kHangUp) != 0) {
      // The terminal went away, with or without a SIGHUP: nobody is left to
      // type, and waiting on it again would return at once for ever.
      throw Terminated(SIGHUP);
    }
  }
  ActOnSignals();
}

}  // namespace civ::posix
