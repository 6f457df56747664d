// The display handler of the terminal link: every bell in the received
// bytes is counted, however many come in one batch, and none is drawn.
#include "terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <string>

#include "support/hex.h"
#include "terminal/bell_pacer.h"

namespace civ {
namespace {

TEST(ShowOnTerminal, CountsEveryBellAndDrawsNone) {
  struct Case {
    const char* bytes;
    int bells;
    std::string row;
  };
  for (const Case& c : {Case{"41 42", 0, "AB"}, Case{"07", 1, ""}, Case{"07 07 07 41 07", 4, "A"},
                        Case{"1B 5D 30 3B 54 07", 1, "\x1B]0;T"}}) {
    TextAdapter screen;
    screen.SetTextWindow(19, kScreenRows);
    screen.ClearWindow();
    screen.Locate(21, 1);
    const auto bytes = test::Hex(c.bytes);
    EXPECT_EQ(ShowOnTerminal(screen, bytes), c.bells) << c.bytes;
    const std::string row = screen.RowText(21);
    EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), c.row) << c.bytes;
  }
}

TEST(BellPacer, RingsTheFirstOfARunThenOnceASpacingLater) {
  BellPacer pacer;
  constexpr Micros kSpacing = BellPacer::kSpacing;
  EXPECT_TRUE(pacer.Allow(0)) << "a bell at the clock's zero still rings";
  EXPECT_FALSE(pacer.Allow(1));
  EXPECT_FALSE(pacer.Allow(kSpacing - 1));
  EXPECT_TRUE(pacer.Allow(kSpacing));
  EXPECT_FALSE(pacer.Allow(kSpacing + 10'000));
  EXPECT_TRUE(pacer.Allow(5 * kSpacing + 3));
}

}  // namespace
}  // namespace civ
