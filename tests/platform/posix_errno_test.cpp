#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/errno_error.h"

namespace civ::posix {
namespace {

TEST(PosixErrno, ThrownErrorNamesTheSubjectAndTheCause) {
  struct Case {
    int error;
    ErrnoSource source;
    const char* subject;
    ErrorCode code;
  };
  // The report keeps the system's own words even where the operator's
  // message says otherwise ("Disk write protected" for EACCES).
  const Case cases[] = {
      {ENOENT, ErrnoSource::File, "R7000.DIR", ErrorCode::FileNotFound},
      {EACCES, ErrnoSource::File, "R7000.DIR", ErrorCode::PermissionDenied},
      {ENOENT, ErrnoSource::Port, "COM1 at ./COM1", ErrorCode::DeviceFault},
  };
  for (const auto& c : cases) {
    try {
      ThrowErrno(c.error, c.source, c.subject, "opening");
      ADD_FAILURE() << "no throw";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), c.code) << std::strerror(c.error);
      EXPECT_EQ(error.subject(), c.subject);
      EXPECT_EQ(error.detail(), std::string("opening: ") + std::strerror(c.error));
    }
  }
}

}  // namespace
}  // namespace civ::posix
