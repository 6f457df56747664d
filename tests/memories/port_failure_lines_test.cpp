#include <gtest/gtest.h>

#include "memories/link_probe.h"

namespace civ {
namespace {

// A refused open carries the advice as its detail; the error's own name is
// the only "Permission denied" the operator reads.
TEST(PortFailureLines, APermissionRefusalNamesItselfOnceAndPointsAtTheAdvice) {
  const DeviceError denied(ErrorCode::PermissionDenied, "COM1 (./COM1 -> /dev/ttyS0)",
                           "only root may open /dev/ttyS0 (crw------- root root): run civctl as "
                           "root, or have the device given a group that may read and write it (a "
                           "udev rule)");
  const std::vector<std::string> lines = PortFailureLines(denied);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "port: Permission denied: " + denied.detail());
  EXPECT_EQ(lines[1],
            "likely cause: your user may not open the device; what to do is on the "
            "line above");
}

}  // namespace
}  // namespace civ
