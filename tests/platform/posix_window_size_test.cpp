/*
 * Checks that a terminal under 25 rows or 80 columns yields a resize request, and a larger one
 * yields none. A side already large enough is kept: 24 x 132 asks for 25 x 132.
 */
#include <gtest/gtest.h>

#include "platform/posix/terminal_session.h"

namespace civ::posix {
namespace {

TEST(WindowSizeRequest, AsksOnlyASmallTerminalToGrowKeepingALargerSide) {
  struct Case {
    int rows, columns;
    std::optional<std::string> request;
  };
  const Case cases[] = {
      {24, 80, "\033[8;25;80t"},   {25, 80, std::nullopt},    {50, 200, std::nullopt},
      {24, 132, "\033[8;25;132t"}, {40, 79, "\033[8;40;80t"}, {1, 1, "\033[8;25;80t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowSizeRequest(c.rows, c.columns), c.request) << c.rows << " x " << c.columns;
  }
}

}  // namespace
}  // namespace civ::posix
