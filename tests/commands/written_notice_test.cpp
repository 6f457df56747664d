// After W and after L's programming run, row 21 says what was written until
// the next command; rows 19 and 25 keep the clock and the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

struct NoticeCase {
  std::string what;
  std::vector<std::string> keys;  // typed as they stand, after the command loop is reached
  std::string notice;
};

class WrittenNotice : public CommandSession, public testing::WithParamInterface<NoticeCase> {};

TEST_P(WrittenNotice, StandsOnRow21UntilTheNextCommand) {
  for (const std::string& keys : GetParam().keys) {
    h.Type(keys);
    h.AdvanceSeconds(2);
  }
  EXPECT_EQ(h.RowText(21), GetParam().notice);
  EXPECT_EQ(h.RowText(25).substr(0, 12), " VFO FREQ ->");
  h.AdvanceSeconds(5);  // the clock ticking on does not take it away
  EXPECT_EQ(h.RowText(21), GetParam().notice);
  h.Type("#");  // any command
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(21), "");
}

INSTANTIATE_TEST_SUITE_P(
    WriteAndProgram, WrittenNotice,
    testing::Values(NoticeCase{"WriteAfterSelect", {"s", "12\r", "w"}, "MEMORY 12 WRITTEN"},
                    NoticeCase{"WriteBeforeAnySelect", {"w"}, "MEMORY WRITTEN"},
                    NoticeCase{
                        "ProgramOne", {"l", "7\r", "145.5\r", "f", "0\r"}, "MEMORY 7 WRITTEN"},
                    NoticeCase{"ProgramSeveral",
                               {"l", "7\r", "145.5\r", "f", "9\r", "146\r", "a", "0\r"},
                               "2 MEMORIES WRITTEN, THE LAST 9"},
                    NoticeCase{"ProgramNothing", {"l", "0\r"}, ""}),
    NamedByWhat{});

}  // namespace
}  // namespace civ::test
