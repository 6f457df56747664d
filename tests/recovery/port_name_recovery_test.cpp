// "Device not ready" names the port and its device, and at ENTER a ./COMn
// made meanwhile takes the place of the /dev/ttySn chosen for want of it;
// a ./COMn once chosen is never left for /dev/ttySn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/key_codes.h"
#include "support/case_name.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

struct NameCase {
  std::string what;
  bool existsAtStart;
  bool existsAtEnter;
  std::string namedOnRow25;
  std::string openedAfterEnter;
};

class PortNameRecovery : public testing::TestWithParam<NameCase> {
 protected:
  Harness h;
};

TEST_P(PortNameRecovery, NamesThePortAndLooksAgainAtEnter) {
  const NameCase& c = GetParam();
  h.ports().NameInHere(1, c.existsAtStart);
  StartAtCommandLoop(h);
  // A frame that fails makes the status request open the port afresh, and
  // that open finds the device not ready once.
  h.ports().FailNextWrite(1);
  h.ports().FailOpen(1, ErrorCode::DeviceTimeout, 1);
  h.Press("U");
  h.AdvanceSeconds(1);
  ASSERT_EQ(h.RowText(19), "Device not ready. Fix and press ENTER");
  EXPECT_EQ(h.RowText(25), c.namedOnRow25);

  h.ports().NameInHere(1, c.existsAtEnter);
  h.Press(Key{keys::kEnter});
  h.AdvanceSeconds(2);
  // The last real open: later status requests keep the port open.
  const auto& opens = h.ports().opens();
  const auto last = std::find_if(opens.rbegin(), opens.rend(),
                                 [](const PortOpen& open) { return !open.keptOpen; });
  ASSERT_NE(last, opens.rend());
  EXPECT_FALSE(last->failure.has_value());
  EXPECT_EQ(last->device, c.openedAfterEnter);
}

INSTANTIATE_TEST_SUITE_P(
    LinkMadeOrRemoved, PortNameRecovery,
    testing::Values(NameCase{"LinkMadeWhileThePromptWaits", false, true,
                             "COM1 (/dev/ttyS0, since ./COM1 does not exist)", "./COM1"},
                    NameCase{"StillNoLink", false, false,
                             "COM1 (/dev/ttyS0, since ./COM1 does not exist)", "/dev/ttyS0"},
                    NameCase{"LinkRemovedIsNeverLeftForTheFallback", true, false, "COM1 (./COM1)",
                             "./COM1"}),
    NamedByWhat{});

}  // namespace
}  // namespace civ::test
