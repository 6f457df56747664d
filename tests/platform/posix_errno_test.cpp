#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/errno_error.h"

namespace civ::posix {
namespace {

TEST(PosixErrno, MapsToTheOperatorsCodes) {
  struct Case {
    int error;
    ErrorCode file;
    ErrorCode port;
  };
  const Case cases[] = {
      {ENOENT, ErrorCode::FileNotFound, ErrorCode::FileNotFound},
      {ENOSPC, ErrorCode::DiskFull, ErrorCode::DiskFull},
      {EDQUOT, ErrorCode::DiskFull, ErrorCode::DiskFull},
      {EROFS, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {EACCES, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {EPERM, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {ENAMETOOLONG, ErrorCode::BadFileName, ErrorCode::BadFileName},
      {EMFILE, ErrorCode::TooManyFiles, ErrorCode::TooManyFiles},
      {ENFILE, ErrorCode::TooManyFiles, ErrorCode::TooManyFiles},
      {ENOTDIR, ErrorCode::PathNotFound, ErrorCode::PathNotFound},
      {EISDIR, ErrorCode::PathFileAccessError, ErrorCode::PathFileAccessError},
      {EIO, ErrorCode::DiskMediaError, ErrorCode::DeviceIoError},
      {ENXIO, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
      {ENODEV, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
      {EBUSY, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
      {EWOULDBLOCK, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
      {ELOOP, ErrorCode::PathFileAccessError, ErrorCode::PathFileAccessError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorCodeForErrno(c.error, ErrnoSource::File), c.file) << std::strerror(c.error);
    EXPECT_EQ(ErrorCodeForErrno(c.error, ErrnoSource::Port), c.port) << std::strerror(c.error);
  }
}

TEST(PosixErrno, ThrownErrorNamesTheSubjectAndTheCause) {
  try {
    ThrowErrno(ENOENT, ErrnoSource::File, "R7000.DIR", "opening");
    FAIL() << "no throw";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileNotFound);
    EXPECT_EQ(error.subject(), "R7000.DIR");
    EXPECT_EQ(error.detail(), std::string("opening: ") + std::strerror(ENOENT));
  }
}

}  // namespace
}  // namespace civ::posix
