/*
 * Checks the advice PortPermissionAdvice words for a device that could not be opened, from its
 * owner, group and mode.
 */
#include "platform/posix/port_permission_advice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace civ::posix {
namespace {

TEST(PortPermissionAdvice, SuggestsAGroupOnlyWhenThatGroupMayOpenTheDevice) {
  struct Case {
    const char* what;
    DeviceAccess access;
    const char* advice;
  };
  // Joining the group is suggested only when its bits allow both reading and writing, as in 0660.
  // With 0640 or 0620 one of the two is lacking, so membership would not help and the advice turns
  // to the owner, root or ann. With 0666 the mode cannot be the obstacle, so the text points to
  // other causes. The empty braces stand for a device whose owner and mode are unknown, where no
  // advice is given. S_IFCHR supplies the c that starts each mode text.
  const Case cases[] = {
      {"group reads and writes",
       {true, 0, "root", "dialout", S_IFCHR | 0660},
       "the group dialout may open /dev/ttyUSB0 (crw-rw---- root dialout): join it (sudo adduser "
       "$USER dialout) and log in again"},
      {"group of a number only",
       {true, 0, "root", "1234", S_IFCHR | 0660},
       "the group 1234 may open /dev/ttyUSB0 (crw-rw---- root 1234): join it (sudo adduser $USER "
       "1234) and log in again"},
      {"only root",
       {true, 0, "root", "root", S_IFCHR | 0600},
       "only root may open /dev/ttyUSB0 (crw------- root root): run civctl as root, or have the "
       "device given a group that may read and write it (a udev rule)"},
      {"group may only read",
       {true, 0, "root", "dialout", S_IFCHR | 0640},
       "only root may open /dev/ttyUSB0 (crw-r----- root dialout): run civctl as root, or have "
       "the device given a group that may read and write it (a udev rule)"},
      {"group may only write",
       {true, 0, "root", "tty", S_IFCHR | 0620},
       "only root may open /dev/ttyUSB0 (crw--w---- root tty): run civctl as root, or have the "
       "device given a group that may read and write it (a udev rule)"},
      {"another user's device",
       {true, 1000, "ann", "ann", S_IFCHR | 0600},
       "only its owner, ann, may open /dev/ttyUSB0 (crw------- ann ann): run civctl as ann, or "
       "have the device given a group that may read and write it (a udev rule)"},
      {"every user may",
       {true, 0, "root", "dialout", S_IFCHR | 0666},
       "every user may open /dev/ttyUSB0 (crw-rw-rw- root dialout), so something else refuses it "
       "(a read-only mount, an access list or a security module)"},
      {"not looked at",
       {},
       "its owner and mode cannot be looked at, so who may open /dev/ttyUSB0 "
       "is unknown"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortPermissionAdvice("/dev/ttyUSB0", c.access), c.advice) << c.what;
}

}  // namespace
}  // namespace civ::posix
