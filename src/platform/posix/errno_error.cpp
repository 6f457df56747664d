#include "platform/posix/errno_error.h"

#include <cerrno>
#include <cstring>

namespace civ::posix {

ErrorCode ErrorCodeForErrno(int error, ErrnoSource source) {
  switch (error) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return ErrorCode::PermissionDenied;
    case ENAMETOOLONG:
      return ErrorCode::BadFileName;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case EISDIR:
      return ErrorCode::PathFileAccessError;
    case ENOMEM:
      return ErrorCode::OutOfMemory;
    case EIO:
      return source == ErrnoSource::Port ? ErrorCode::DeviceIoError : ErrorCode::DiskMediaError;
    case ENXIO:
    case ENODEV:
    case EBUSY:
    // A lock held by another program.
    case EWOULDBLOCK:
      return ErrorCode::DeviceUnavailable;
    default:
      return ErrorCode::PathFileAccessError;
  }
}

void ThrowErrno(int error, ErrnoSource source, const std::string& subject, std::string_view doing) {
  std::string detail(doing);
  detail += ": ";
  detail += std::strerror(error);
  throw DeviceError(ErrorCodeForErrno(error, source), subject, std::move(detail));
}

}  // namespace civ::posix
