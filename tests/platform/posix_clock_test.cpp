/*
 * Runs the clock's waits against real descriptors and signals: a pseudo-terminal for the serial
 * port, a pipe for the keyboard, and signals the process sends itself. Block returns at its
 * deadline, or earlier for a key, an armed port or a resize, and throws Terminated for an ending
 * signal or a lost terminal. A vanished port merely ends Block; the error comes when the clock's
 * watches are served. Tests of a wake-up set a deadline ten seconds off and require that it was
 * not reached, while tests of a full wait use 20 ms and require that it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>

#include "platform/device_error.h"
#include "platform/posix/monotonic_time.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/posix/signal_events.h"
#include "platform/posix/terminated.h"
#include "platform/wait.h"
#include "posix_pty_fixture.h"
#include "support/fake_network.h"
#include "support/in_memory_files.h"

namespace civ::posix {
namespace {

constexpr Micros kMs = 1000;
// Far enough that reaching it means the wake-up was missed.
constexpr Micros kLongWait = 10 * kMicrosPerSecond;

TEST(PosixClockTimeout, KeepsTheRemainderToTheMicrosecondAndNeverEndsEarly) {
  struct Case {
    Micros deadline, now;
    time_t seconds;
    long nanoseconds;
  };
  // The difference is split into whole seconds and nanoseconds: 8'533 - 200 is 8'333 microseconds,
  // so 0 s and 8'333'000 ns. The last row is the largest deadline that still has an end; its
  // 775'806 microseconds beyond the whole seconds must survive the split.
  const Case cases[] = {
      {100, 200, 0, 0},                                            // already past
      {200, 200, 0, 0},                                            // due now
      {201, 200, 0, 1'000},                                        // one microsecond
      {1'400, 200, 0, 1'200'000},                                  // not rounded up to 2 ms
      {8'533, 200, 0, 8'333'000},                                  // a byte's time on the line
      {200'005, 5, 0, 200'000'000},                                // a pause of 0.2 s
      {2'500'300, 300, 2, 500'000'000},                            // seconds and the rest
      {kForever - 1, 0, (kForever - 1) / 1'000'000, 775'806'000},  // far, not for ever
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deadline << " at " << c.now);
    const std::optional<timespec> timeout = TimeoutUntil(c.deadline, c.now);
    ASSERT_TRUE(timeout.has_value());
    EXPECT_EQ(timeout->tv_sec, c.seconds);
    EXPECT_EQ(timeout->tv_nsec, c.nanoseconds);
    // Turns the timeout back into a moment. For a deadline already past the timeout is zero, so
    // the end is the present: 200 for a deadline of 100.
    const Micros end = c.now + timeout->tv_sec * kMicrosPerSecond + timeout->tv_nsec / 1000;
    EXPECT_GE(end, c.deadline);
  }
  // An empty result means no time limit, whatever the present time is.
  EXPECT_FALSE(TimeoutUntil(kForever, 0).has_value());
  EXPECT_FALSE(TimeoutUntil(kForever, 123'456).has_value());
}

// Keys from a pipe, one byte a key, so that the wait can watch a descriptor.
class PipeKeys : public KeyReader {
 public:
  PipeKeys() {
    int fds[2];
    // EXPECT rather than ASSERT, because ASSERT contains a return statement that a constructor
    // does not accept.
    EXPECT_EQ(::pipe(fds), 0);
    readEnd = fds[0];
    writeEnd = fds[1];
  }
  ~PipeKeys() override {
    ::close(readEnd);
    CloseWriter();
  }
  // Keys come from the queue alone. A byte in the pipe makes the descriptor readable but is not
  // taken out here, so tests can set the two conditions separately.
  std::optional<TerminalKey> Next() override {
    if (!queued.empty()) {
      auto key = queued.front();
      queued.pop_front();
      return key;
    }
    return std::nullopt;
  }
  // With its last writer closed the pipe reports a hang-up at the read end, which plays the part
  // of a lost terminal. The -1 keeps the destructor from closing the same number twice.
  void CloseWriter() {
    if (writeEnd >= 0) ::close(writeEnd);
    writeEnd = -1;
  }
  int readEnd = -1;
  int writeEnd = -1;
  std::deque<TerminalKey> queued;
};

class PosixClockTest : public test::PtyTest {
 protected:
  PosixSerialPorts ports;
  PipeKeys keys;
  // Must stay below keys: members are initialized in order of declaration, and this one reads
  // keys.readEnd.
  PosixKeyboard keyboard{keys, keys.readEnd};
};

TEST_F(PosixClockTest, ReturnsNotBeforeItsDeadline) {
  PosixClock clock(ports);
  const Micros deadline = clock.Now() + 20 * kMs;
  clock.Block(deadline, true);
  EXPECT_GE(clock.Now(), deadline);
}

TEST_F(PosixClockTest, ArmedPortWakesTheWaitWhenBytesArrive) {
  PosixClock clock(ports);
  auto port = ports.Open(1);
  // Arming is what makes the clock watch the port; waking does not depend on what the callback
  // does, so an empty one is enough.
  port->ArmNotification([] {});
  std::thread farEnd([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SendFromFarEnd({0xFE});
  });
  const Micros deadline = clock.Now() + kLongWait;
  clock.Block(deadline, false);
  // A thread must be joined before it is destroyed, or the whole test program is terminated.
  farEnd.join();
  EXPECT_LT(clock.Now(), deadline);
  EXPECT_EQ(port->BytesWaiting(), 1u);
}

TEST_F(PosixClockTest, UnarmedPortDoesNotEndTheWait) {
  PosixClock clock(ports);
  auto port = ports.Open(1);
  // Sent before the wait, so that the bytes lie unread for its whole length and still must not
  // shorten it.
  SendFromFarEnd({0xFE});
  const Micros deadline = clock.Now() + 20 * kMs;
  clock.Block(deadline, false);
  EXPECT_GE(clock.Now(), deadline);
}

TEST_F(PosixClockTest, VanishedArmedPortEndsTheWaitAndReportsOnTheNextLook) {
  PosixClock clock(ports);
  auto port = ports.Open(1);
  bool served = false;
  port->ArmNotification([&] { served = true; });
  CloseMaster();
  const Micros deadline = clock.Now() + kLongWait;
  // Outside the try block on purpose: here the hang-up only ends the wait, and the error is left
  // for Serve to throw.
  clock.Block(deadline, false);
  EXPECT_LT(clock.Now(), deadline);
  try {
    clock.watches().Serve(false);
    FAIL() << "no throw";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DeviceIoError);
  }
  // The callback is for bytes that arrived; a dead port must give the error instead of running it.
  EXPECT_FALSE(served);
}

// Counts the real clock's sleeps, so that a wait returning at once over and
// over shows as a count rather than as a test that merely runs long.
class CountingClock : public Clock {
 public:
  explicit CountingClock(Clock& real) : real_(real) {}
  Micros Now() override { return real_.Now(); }
  LocalDateTime LocalNow() override { return real_.LocalNow(); }
  void Block(Micros deadline, bool wakeOnKey) override {
    ++blocks;
    real_.Block(deadline, wakeOnKey);
  }
  // Forwarded, so that whoever waits on this wrapper serves the same watches as the real clock.
  WatchRegistry& watches() override { return real_.watches(); }
  int blocks = 0;

 private:
  Clock& real_;
};

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, int) override {}
  void Bell() override {}
};

TEST_F(PosixClockTest, APulledCableEndsEveryWaitWithADeviceErrorAndNeverSpins) {
  PosixClock posixClock(ports);
  CountingClock clock(posixClock);
  Display display;
  SilentSpeaker speaker;
  civ::test::InMemoryFiles files;
  civ::test::NoNetwork network;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};
  auto port = ports.Open(1);
  port->ArmNotification([] {});
  std::thread farEnd([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    CloseMaster();
  });
  const Micros deadline = clock.Now() + kLongWait;
  // All three waits share one deadline and one dead port, so the error must come again each time
  // and not only once.
  for (int wait = 0; wait < 3; ++wait) {
    SCOPED_TRACE(wait);
    const int blocksBefore = clock.blocks;
    try {
      WaitUntil(platform, deadline);
      ADD_FAILURE() << "the wait ended normally";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), ErrorCode::DeviceIoError);
    }
    // The cable is pulled during the first wait, so the thread can be joined after it. Joining
    // again in a later round would throw.
    if (wait == 0) farEnd.join();
    // The first wait sleeps until the hang-up; later ones never sleep at all.
    EXPECT_LE(clock.blocks - blocksBefore, 1);
  }
  EXPECT_LT(clock.Now(), deadline);
}

TEST_F(PosixClockTest, KeyAlreadyQueuedEndsAKeyWaitAtOnceButNotAPause) {
  PosixClock clock(ports, ClockWatch{&keyboard});
  // Queued without a byte in the pipe, so the descriptor is not readable: the clock has to ask the
  // keyboard for waiting keys before it sleeps.
  keys.queued.push_back({false, 'a'});
  const Micros longDeadline = clock.Now() + kLongWait;
  clock.Block(longDeadline, true);
  EXPECT_LT(clock.Now(), longDeadline);

  const Micros pauseEnd = clock.Now() + 20 * kMs;
  // The same key is still queued, but with wakeOnKey false it must neither shorten the pause nor
  // be lost: ReadKey returns it afterwards.
  clock.Block(pauseEnd, false);
  EXPECT_GE(clock.Now(), pauseEnd);
  EXPECT_EQ(keyboard.ReadKey(), Key("a"));
}

TEST_F(PosixClockTest, TypingWakesAKeyWait) {
  PosixClock clock(ports, ClockWatch{&keyboard});
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Nothing enters the queue, so it is the readable descriptor alone that ends the wait.
    ASSERT_EQ(::write(keys.writeEnd, "k", 1), 1);
  });
  const Micros deadline = clock.Now() + kLongWait;
  clock.Block(deadline, true);
  typist.join();
  EXPECT_LT(clock.Now(), deadline);
}

TEST_F(PosixClockTest, LostTerminalEndsTheProgramAsAHangUp) {
  PosixClock clock(ports, ClockWatch{&keyboard});
  keys.CloseWriter();
  try {
    clock.Block(clock.Now() + kLongWait, true);
    FAIL() << "no throw";
  } catch (const Terminated& ended) {
    EXPECT_EQ(ended.signal(), SIGHUP);
    // The shell's convention for a program ended by a signal: SIGHUP is 1, so the status is 129.
    EXPECT_EQ(ended.exitStatus(), 128 + SIGHUP);
  }
}

TEST_F(PosixClockTest, EndingSignalThrowsTerminatedFromEveryWait) {
  // Has to exist before the signal is raised; the default action of SIGTERM would end the test
  // program.
  SignalEvents signals;
  PosixClock clock(ports, ClockWatch{nullptr, nullptr, &signals});
  ::raise(SIGTERM);
  // The signal is raised once but must end both waits: the first throw does not use it up.
  for (int wait = 0; wait < 2; ++wait) {
    try {
      clock.Block(clock.Now() + kLongWait, false);
      FAIL() << "no throw";
    } catch (const Terminated& ended) {
      EXPECT_EQ(ended.signal(), SIGTERM);
    }
  }
}

TEST_F(PosixClockTest, SignalArrivingDuringTheWaitEndsIt) {
  SignalEvents signals;
  PosixClock clock(ports, ClockWatch{nullptr, nullptr, &signals});
  // The signal is sent to the process by its id, since raise() in the sender would direct it at
  // that thread alone.
  const pid_t self = ::getpid();
  std::thread sender([self] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(self, SIGINT);
  });
  EXPECT_THROW(clock.Block(clock.Now() + kLongWait, false), Terminated);
  sender.join();
}

TEST_F(PosixClockTest, ResizeEndsTheWaitWithoutEndingTheProgram) {
  SignalEvents signals;
  PosixClock clock(ports, ClockWatch{nullptr, nullptr, &signals});
  ::raise(SIGWINCH);
  // The resize came before the wait began, so it must have been kept for Block to find.
  const Micros deadline = clock.Now() + kLongWait;
  EXPECT_NO_THROW(clock.Block(deadline, false));
  EXPECT_LT(clock.Now(), deadline);
}

}  // namespace
}  // namespace civ::posix
