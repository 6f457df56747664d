/*
 * Checks virtual time and the things that wait on it: calendar arithmetic, the clock's Block call
 * and the scripted keyboard. Block moves time forward to the end of the wait or to an earlier
 * wake-up, which may be a key or bytes on an armed port. It hands over to the parker whenever the
 * limit is reached. Polling that lets no time pass is counted, and it throws once the spin limit
 * is exceeded.
 */
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_serial_ports.h"
#include "support/scripted_keyboard.h"

namespace civ::test {
namespace {

TEST(AddSecondsTest, CrossesDayMonthAndYearEnds) {
  struct Case {
    LocalDateTime start;
    std::int64_t seconds;
    const char* expected;
  };
  // The 400-day case passes a whole year and one more year end: 365 days lead to 2027-12-20, and
  // 35 more to 2028-01-24. The negative counts borrow backwards across a year end and a month end.
  const Case cases[] = {
      {{2026, 12, 20, 23, 59, 50}, 10, "2026-12-21 00:00:00"},
      {{2026, 12, 31, 23, 59, 59}, 1, "2027-01-01 00:00:00"},
      {{2026, 1, 31, 12, 0, 0}, 12 * 3600, "2026-02-01 00:00:00"},
      {{2026, 2, 28, 23, 0, 0}, 3600, "2026-03-01 00:00:00"},  // not a leap year
      {{2028, 2, 28, 23, 0, 0}, 3600, "2028-02-29 00:00:00"},  // leap year
      {{2100, 2, 28, 23, 0, 0}, 3600, "2100-03-01 00:00:00"},  // century, not leap
      {{2000, 2, 28, 23, 0, 0}, 3600, "2000-02-29 00:00:00"},  // 400th year, leap
      {{2026, 4, 30, 0, 0, 0}, 86'400, "2026-05-01 00:00:00"},
      {{2026, 12, 20, 23, 59, 50}, 400 * 86'400, "2028-01-24 23:59:50"},
      {{2027, 1, 1, 0, 0, 0}, -1, "2026-12-31 23:59:59"},
      {{2026, 3, 1, 0, 0, 30}, -31, "2026-02-28 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(AddSeconds(c.start, c.seconds)), c.expected)
        << FormatDateTime(c.start) << " + " << c.seconds << " s";
  }
}

TEST(VirtualClockTest, LocalTimeFollowsVirtualTimeAcrossMidnight) {
  VirtualClock clock;
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2026-12-20 23:59:50");
  // The clock starts at 23:59:50, so one microsecond short of ten seconds is still the old day,
  // with 999'999 in the microsecond field.
  clock.AdvanceTo(9'999'999);
  const LocalDateTime before = clock.LocalNow();
  EXPECT_EQ(FormatDateTime(before), "2026-12-20 23:59:59");
  EXPECT_EQ(before.microsecond, 999'999);
  clock.AdvanceTo(10'000'000);
  const LocalDateTime after = clock.LocalNow();
  EXPECT_EQ(FormatDateTime(after), "2026-12-21 00:00:00");
  EXPECT_EQ(after.microsecond, 0);
}

TEST(VirtualClockTest, StartMicrosecondsCarryIntoTheSeconds) {
  VirtualClock clock({2026, 6, 30, 23, 59, 59, 600'000});
  // 600'000 + 400'000 microseconds make a full second, which carries through 23:59:59 and the end
  // of June.
  clock.AdvanceTo(400'000);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2026-07-01 00:00:00");
  EXPECT_EQ(clock.LocalNow().microsecond, 0);
}

TEST(VirtualClockTest, AdvanceToNeverGoesBack) {
  VirtualClock clock;
  clock.AdvanceTo(500);
  clock.AdvanceTo(100);
  EXPECT_EQ(clock.virtualNow(), 500);
}

// A clock with a keyboard and ports, which register themselves as the
// harness's do.
class BlockTest : public ::testing::Test {
 protected:
  // The clock is declared first because the other two are built on it; members are destroyed in
  // reverse, so it also outlives them.
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  FakeSerialPorts ports{clock};
};

TEST_F(BlockTest, AKeyEndsTheWaitOnlyWhenKeysWake) {
  keyboard.PressAt(3000, "a");
  clock.Block(5000, /*wakeOnKey=*/false);
  EXPECT_EQ(clock.virtualNow(), 5000);

  // The key of 3000 is still queued after the first wait. Unless it is taken out, it would be due
  // already and end the next wait at 5000.
  keyboard.ReadKey();
  keyboard.PressAt(7000, "b");
  clock.Block(9000, /*wakeOnKey=*/true);
  EXPECT_EQ(clock.virtualNow(), 7000);
}

TEST_F(BlockTest, WakesForArrivalsOnlyOnAnArmedIdlePort) {
  ports.AttachScript(1, {{2000, Hex("FE")}, {4000, Hex("FD")}});
  auto port = ports.Open(1);
  clock.Block(10'000, false);
  EXPECT_EQ(clock.virtualNow(), 10'000) << "not armed: the arrival does not wake";

  ports.AddArrival(1, 12'000, Hex("01"));
  port->ArmNotification([] {});
  clock.Block(20'000, false);
  EXPECT_EQ(clock.virtualNow(), 10'000) << "bytes already waiting end the wait at once";
  // Reading the waiting bytes makes the port idle again, so the next wait lasts until the arrival
  // at 12'000.
  port->ReadWaiting();
  clock.Block(20'000, false);
  EXPECT_EQ(clock.virtualNow(), 12'000);
}

TEST_F(BlockTest, AKeyAlreadyDueEndsTheWaitWithoutMovingTime) {
  clock.AdvanceTo(1000);
  // The key's time lies in the past, so it is due as soon as it is queued, and the clock must not
  // go back to 200.
  keyboard.PressAt(200, "a");
  clock.Block(5000, true);
  EXPECT_EQ(clock.virtualNow(), 1000);
}

TEST_F(BlockTest, WaitingForEverWithNothingToComeIsAnError) {
  // With no key queued and no port open, nothing could end this wait; it throws instead of
  // hanging.
  EXPECT_THROW(clock.Block(kForever, true), std::logic_error);
}

TEST_F(BlockTest, ParksAtTheLimitUntilItIsRaised) {
  std::vector<Micros> parkedAt;
  clock.SetLimit(1000);
  clock.SetParker([&] {
    parkedAt.push_back(clock.virtualNow());
    // The parker has to raise the limit, or the blocked wait could not go on. Here it goes 1000,
    // 2000, 3000 and then 4000, which lies beyond the end at 3500, so there is no fourth parking.
    clock.SetLimit(clock.limit() + 1000);
  });
  clock.Block(3500, false);
  EXPECT_EQ(parkedAt, (std::vector<Micros>{1000, 2000, 3000}));
  EXPECT_EQ(clock.virtualNow(), 3500);
}

TEST_F(BlockTest, PollingWithoutTimePassingCountsAsASpin) {
  clock.SetSpinLimit(100);
  for (int i = 0; i < 100; ++i) keyboard.KeyWaiting();
  clock.Block(10, false);  // time passes: the count starts again
  // KeyWaiting and ReadKey both count as polls. A hundred are allowed at one time, and the next
  // one throws.
  for (int i = 0; i < 100; ++i) keyboard.ReadKey();
  try {
    keyboard.KeyWaiting();
    FAIL() << "a 101st poll at the same time must count as a spin";
  } catch (const ControllerSpins& spin) {
    EXPECT_EQ(spin.at, 10);
    EXPECT_EQ(spin.polls, 101);
  }
}

TEST(ScriptedKeyboardTest, KeysComeInTimeOrderOnceDue) {
  VirtualClock clock;
  ScriptedKeyboard keyboard(clock);
  keyboard.PressAt(200, "b");
  keyboard.PressAt(100, "a");
  keyboard.TypeAt(200, "cd");
  keyboard.PressAt(300, keys::Extended(keys::kF1));

  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
  EXPECT_EQ(keyboard.NextKeyTime(), 100);

  clock.AdvanceTo(200);
  // Keys come out by time first: "a" of 100 before "b" of 200, though it was queued later. "b",
  // "c" and "d" share a time and keep the order in which they were queued.
  std::string read;
  while (auto key = keyboard.ReadKey()) read += *key;
  EXPECT_EQ(read, "abcd");  // same time: in the order queued

  clock.AdvanceTo(300);
  // The length is given because the key begins with a zero byte, at which a plain literal would
  // end. The second byte, ';', is 0x3B, the scan code of F1.
  EXPECT_EQ(keyboard.ReadKey(), std::string("\0;", 2));
  EXPECT_EQ(keyboard.queued(), 0u);
}

TEST(ScriptedKeyboardTest, TypingWithAGapSpacesTheKeys) {
  VirtualClock clock;
  ScriptedKeyboard keyboard(clock);
  keyboard.TypeAt(1000, "12\r", 500);
  // With a gap of 500 the three keys fall at 1000, 1500 and 2000, so two are due here and the
  // return is not.
  clock.AdvanceTo(1500);
  EXPECT_EQ(keyboard.ReadKey(), "1");
  EXPECT_EQ(keyboard.ReadKey(), "2");
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
  EXPECT_EQ(keyboard.NextKeyTime(), 2000);
}

}  // namespace
}  // namespace civ::test
