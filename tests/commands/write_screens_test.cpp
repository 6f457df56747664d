// W asks nothing and shows nothing, and L's programming run ends with no
// word of what it wrote: after them the text window holds only the clock on
// row 19 and the status line on row 25.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

struct WriteCase {
  std::string what;
  std::vector<std::string> keys;  // typed as they stand, after the command loop is reached
  std::string golden;             // the whole screen afterwards; empty: not compared
};

class WriteScreens : public CommandSession, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteScreens, LeaveNothingInTheTextWindowButThePanel) {
  h.receiver().SetChannel(12, {true, 146'520'000, {0x05}});
  for (const std::string& keys : GetParam().keys) {
    h.Type(keys);
    h.AdvanceSeconds(2);
  }
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(h.RowText(row), "") << "row " << row;
  EXPECT_EQ(h.RowText(25).substr(0, 12), " VFO FREQ ->");
  if (!GetParam().golden.empty()) h.ExpectScreenMatches(GetParam().golden);
}

INSTANTIATE_TEST_SUITE_P(
    WriteAndProgram, WriteScreens,
    testing::Values(WriteCase{"WriteAfterSelect", {"s", "12\r", "w"}, "main_after_write"},
                    WriteCase{"WriteBeforeAnySelect", {"w"}, ""},
                    WriteCase{"ProgramOne", {"l", "7\r", "145.5\r", "f", "0\r"}, ""},
                    WriteCase{"ProgramSeveral",
                              {"l", "7\r", "145.5\r", "f", "9\r", "146\r", "a", "0\r"},
                              "main_after_program"},
                    WriteCase{"ProgramNothing", {"l", "0\r"}, ""}),
    NamedByWhat{});

}  // namespace
}  // namespace civ::test
