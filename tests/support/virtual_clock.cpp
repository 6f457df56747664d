/*
 * Keeps virtual time for the tests and does the calendar arithmetic behind its wall-clock
 * readings. Block works out the next wake time and jumps there, or stops at the limit and hands
 * over to the parker until the limit allows the jump. Polls are counted between moves of time, and
 * each move starts the count afresh, so a loop that gets nowhere is stopped by an exception.
 */
#include "support/virtual_clock.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace civ::test {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a Gregorian date; years run from March so that the
// leap day is the last day of its year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February belong to the year before, as its months 10 and 11 counted from March as
  // 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Five months from March on have 153 days, and the rounding spreads them as 31, 30, 31, 30, 31.
  // For 20 December the month index is 9: (153 * 9 + 2) / 5 = 275, and 275 + 20 - 1 = 294.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 Gregorian years have 146,097 days, and 719,468 days lie between 1 March of year 0 and
  // 1970-01-01.
  return era * 146'097 + dayOfEra - 719'468;
}

void CivilFromDays(std::int64_t days, LocalDateTime& out) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  // Takes the leap days out before dividing by 365. The last term matters only on the era's final
  // day: 146,096 - 100 + 4 - 1 = 145,999 gives year 399, where 146,000 would give 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  out.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  out.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Plain division rounds towards zero. One second before the epoch must fall on day -1, at second
  // 86,399 of that day, and not on day 0 at a negative second.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

LocalDateTime AddSeconds(const LocalDateTime& start, std::int64_t seconds) {
  const std::int64_t total = DaysFromCivil(start.year, start.month, start.day) * kSecondsPerDay +
                             start.hour * 3600 + start.minute * 60 + start.second + seconds;
  const std::int64_t days = FloorDiv(total, kSecondsPerDay);
  const std::int64_t secondOfDay = total - days * kSecondsPerDay;
  LocalDateTime out;
  CivilFromDays(days, out);
  out.hour = static_cast<int>(secondOfDay / 3600);
  out.minute = static_cast<int>(secondOfDay / 60 % 60);
  out.second = static_cast<int>(secondOfDay % 60);
  out.microsecond = start.microsecond;
  return out;
}

std::string FormatDateTime(const LocalDateTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

Micros VirtualClock::Now() {
  NoteIdlePoll();
  return now_;
}

LocalDateTime VirtualClock::LocalNow() {
  // The start's microseconds are added first so that they carry: a start at 600,000 and 700,000
  // elapsed make one second more and 300,000 microseconds.
  const Micros sinceStart = now_ + start_.microsecond;
  LocalDateTime time = AddSeconds(start_, sinceStart / kMicrosPerSecond);
  time.microsecond = static_cast<int>(sinceStart % kMicrosPerSecond);
  return time;
}

void VirtualClock::Block(Micros deadline, bool wakeOnKey) {
  ++blockCount_;
  for (;;) {
    // An arrival may already lie in the past; the max keeps time from running backwards.
    const Micros wake = std::max(WakeTime(deadline, wakeOnKey), now_);
    if (wake == kForever && limit_ == kForever) {
      throw std::logic_error("the controller waits for ever with nothing to wake it (t=" +
                             std::to_string(now_) + " us)");
    }
    if (wake <= limit_) {
      if (wake == now_) {
        // Something is due already, so time stands still. Counting this as a poll catches a caller
        // that blocks again and again without taking the input.
        NoteIdlePoll();
      } else {
        MoveTo(wake);
      }
      return;
    }
    if (!parker_) throw std::logic_error("Block would pass the limit and there is no parker");
    // The loop then works out the wake time anew, since keys may have been queued and the limit
    // raised while the parker ran.
    MoveTo(limit_);
    parker_();
    // The test thread may have pressed keys without moving time on; give the
    // controller a fresh allowance of polls at this moment.
    idlePolls_ = 0;
  }
}

void VirtualClock::AdvanceTo(Micros at) {
  if (at > now_) MoveTo(at);
}

void VirtualClock::NoteIdlePoll() {
  if (++idlePolls_ > spinLimit_) throw ControllerSpins{now_, idlePolls_};
}

Micros VirtualClock::WakeTime(Micros deadline, bool wakeOnKey) {
  Micros wake = deadline;
  watches().ForEachWatched(wakeOnKey, [&wake](WaitSource& source) {
    if (auto arrival = source.NextArrival()) wake = std::min(wake, *arrival);
  });
  return wake;
}

void VirtualClock::MoveTo(Micros at) {
  now_ = at;
  idlePolls_ = 0;
}

}  // namespace civ::test
