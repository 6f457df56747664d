// The --serve log through a burst of connections, on the virtual clock.
#include "rigctld/paced_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/wait.h"
#include "support/test_machine.h"

namespace civ::rigctld {
namespace {

using testing::ElementsAre;

struct LoggedLine {
  Micros at;
  std::string text;
  bool operator==(const LoggedLine&) const = default;
};

class PacedLogTest : public testing::Test {
 protected:
  // Moves the clock to an absolute time, then writes the lines at that one instant. Numbering
  // restarts at 0 on each call.
  void WriteAt(Micros at, int lines) {
    machine.clock.AdvanceTo(at);
    for (int i = 0; i < lines; ++i) log.Write("client " + std::to_string(i) + " connected");
  }
  std::vector<Micros> TimesOf(std::string_view prefix) const {
    std::vector<Micros> times;
    for (const auto& line : lines)
      if (line.text.starts_with(prefix)) times.push_back(line.at);
    return times;
  }

  test::TestMachine machine;
  std::vector<LoggedLine> lines;
  // Declared last because it uses the clock and its callback fills the list: both exist before the
  // log does and outlive it.
  PacedLog log{machine.clock, [this](const std::string& text) {
                 lines.push_back({machine.clock.virtualNow(), text});
               }};
};

TEST_F(PacedLogTest, BurstShowsTenLinesThenTheCountWhenItsSecondIsOver) {
  // The second is counted from the first line, not from a round clock value: it starts at 100 and
  // ends at 1'000'100. Of the 30 lines written within it, 10 are shown and 20 are counted.
  WriteAt(100, 25);
  WriteAt(600'000, 5);
  EXPECT_EQ(lines.size(), 10u);
  // Nothing else comes: the count is told by the log's own wake.
  WaitUntil(machine.platform, 3'000'000, WakeOn::BytesOnly);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.back(), (LoggedLine{1'000'100, "20 more lines in that second not shown"}));
  // The next second is a fresh one.
  WriteAt(3'000'000, 10);
  EXPECT_EQ(TimesOf("client").size(), 20u);
  EXPECT_EQ(lines.size(), 21u);
}

TEST_F(PacedLogTest, SteadyLinesUnderTheLimitAreAllShown) {
  // Ten lines is the limit itself and still passes. Each batch comes exactly one second after the
  // last, which is enough to start a new count.
  for (int second = 0; second < 5; ++second) WriteAt(second * 1'000'000 + 1, 10);
  EXPECT_EQ(lines.size(), 50u);
  WaitUntil(machine.platform, 7'000'000, WakeOn::BytesOnly);
  EXPECT_EQ(lines.size(), 50u);
}

TEST_F(PacedLogTest, LineAfterTheSecondTellsTheCountFirst) {
  WriteAt(0, 12);
  // Exactly one second after the first line already belongs to the next second. The two held lines
  // must be reported before the new line appears.
  WriteAt(1'000'000, 1);
  EXPECT_THAT(TimesOf("2 more"), ElementsAre(1'000'000));
  EXPECT_EQ(lines.back().text, "client 0 connected");
}

}  // namespace
}  // namespace civ::rigctld
