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
      {ENOENT, ErrorCode::FileNotFound, ErrorCode::DeviceFault},
      {ENOSPC, ErrorCode::DiskFull, ErrorCode::DiskFull},
      {EDQUOT, ErrorCode::DiskFull, ErrorCode::DiskFull},
      {EFBIG, ErrorCode::DiskFull, ErrorCode::DiskFull},
      {EROFS, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {EACCES, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {EPERM, ErrorCode::PermissionDenied, ErrorCode::PermissionDenied},
      {EIO, ErrorCode::DiskMediaError, ErrorCode::DeviceIoError},
      {EMFILE, ErrorCode::TooManyFiles, ErrorCode::TooManyFiles},
      {ENFILE, ErrorCode::TooManyFiles, ErrorCode::TooManyFiles},
      {ENAMETOOLONG, ErrorCode::BadFileName, ErrorCode::BadFileName},
      {ENOTDIR, ErrorCode::PathNotFound, ErrorCode::PathNotFound},
      {EISDIR, ErrorCode::PathFileAccessError, ErrorCode::PathFileAccessError},
      {ENOMEM, ErrorCode::OutOfMemory, ErrorCode::OutOfMemory},
      {ENXIO, ErrorCode::DeviceUnavailable, ErrorCode::DeviceFault},
      {ENODEV, ErrorCode::DeviceUnavailable, ErrorCode::DeviceFault},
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
