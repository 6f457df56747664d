#include "platform/posix/signal_events.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "platform/posix/crash_restore.h"
#include "platform/posix/errno_error.h"

namespace civ::posix {
namespace {

// Signal handlers cannot reach an object: what they record lives here.
std::atomic<int> gTerminateSignal{0};
std::atomic<bool> gResized{false};
std::atomic<bool> gSuspendAsked{false};
std::atomic<bool> gContinued{false};
std::atomic<int> gWakeWrite{-1};

// Every signal whose default action ends the program, but for the crashes
// (crash_restore's) and the two that cannot be caught: each must give the
// terminal back first.
constexpr int kEnding[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                           SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};

bool Caught(int signalNumber) {
  for (int ending : kEnding)
    if (ending == signalNumber) return true;
  if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX) return true;
  return signalNumber == SIGWINCH || signalNumber == SIGTSTP || signalNumber == SIGCONT;
}

// Indexed by signal number; only the caught ones and SIGPIPE are used.
std::array<struct sigaction, NSIG> gPrevious{};

void Wake() {
  const int fd = gWakeWrite.load();
  if (fd < 0) return;
  const char byte = 0;
  // A full pipe already wakes the poll; the byte is not needed then.
  [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

void Record(int signalNumber) {
  const int savedErrno = errno;
  switch (signalNumber) {
    case SIGWINCH:
      gResized = true;
      break;
    case SIGTSTP:
      gSuspendAsked = true;
      break;
    case SIGCONT:
      gContinued = true;
      break;
    default: {
      int none = 0;
      if (!gTerminateSignal.compare_exchange_strong(none, signalNumber)) {
        // Asked twice: the program is not getting to its wait loop, so end
        // it here, giving the terminal back first.
        RestoreTerminalNow();
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
      }
      break;
    }
  }
  Wake();
  errno = savedErrno;
}

void SetNonBlockingCloseOnExec(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

SignalEvents::SignalEvents() {
  int fds[2];
  if (::pipe(fds) != 0) ThrowErrno(errno, ErrnoSource::File, "signals", "making their pipe");
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  SetNonBlockingCloseOnExec(wakeRead_);
  SetNonBlockingCloseOnExec(wakeWrite_);
  gTerminateSignal = 0;
  gResized = gSuspendAsked = gContinued = false;
  gWakeWrite = wakeWrite_;

  struct sigaction action {};
  action.sa_handler = Record;
  sigemptyset(&action.sa_mask);
  // Restarted: only the poll in the wait needs to be woken, and the pipe
  // does that.
  action.sa_flags = SA_RESTART;
  for (int number = 1; number < NSIG; ++number) {
    if (Caught(number)) ::sigaction(number, &action, &gPrevious[number]);
  }
  // A write to a line whose far end is gone fails with EPIPE where it is
  // made, and is reported there.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &gPrevious[SIGPIPE]);
}

SignalEvents::~SignalEvents() {
  for (int number = 1; number < NSIG; ++number) {
    if (Caught(number) || number == SIGPIPE) ::sigaction(number, &gPrevious[number], nullptr);
  }
  gWakeWrite = -1;
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

SignalEvents::Pending SignalEvents::Take() {
  char buffer[64];
  while (::read(wakeRead_, buffer, sizeof buffer) > 0) {
  }
  Pending pending;
  pending.terminateSignal = gTerminateSignal.load();
  pending.resized = gResized.exchange(false);
  pending.suspendAsked = gSuspendAsked.exchange(false);
  pending.continued = gContinued.exchange(false);
  return pending;
}

int EndBySignal(int signalNumber) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signalNumber, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signalNumber);
  // Not ended (the end came from a lost terminal, say, under a parent that
  // ignores the signal): the status a shell would show for it.
  return 128 + signalNumber;
}

void SignalEvents::StopProcess() {
  struct sigaction stopByDefault {};
  stopByDefault.sa_handler = SIG_DFL;
  sigemptyset(&stopByDefault.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &stopByDefault, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace civ::posix
