#include "platform/posix/errno_error.h"

#include <cerrno>
#include <cstring>

namespace civ::posix {
namespace {

struct ErrnoCodes {
  int error;
  ErrorCode onFile;
  ErrorCode onPort;
};

// On a port, ENOENT, ENXIO and ENODEV come only from opening it: the device
// is not there, which the operator can fix. Once open, the port reports a
// vanished device itself, as a device I/O error.
constexpr ErrnoCodes kErrnoCodes[] = {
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
    // A lock held by another program (flock answers EWOULDBLOCK).
    {EBUSY, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
    {EWOULDBLOCK, ErrorCode::DeviceUnavailable, ErrorCode::DeviceUnavailable},
};

}  // namespace

ErrorCode ErrorCodeForErrno(int error, ErrnoSource source) {
  for (const ErrnoCodes& codes : kErrnoCodes) {
    if (codes.error == error) return source == ErrnoSource::Port ? codes.onPort : codes.onFile;
  }
  return ErrorCode::PathFileAccessError;
}

void ThrowErrno(int error, ErrnoSource source, const std::string& subject, std::string_view doing) {
  std::string detail(doing);
  detail += ": ";
  detail += std::strerror(error);
  throw DeviceError(ErrorCodeForErrno(error, source), subject, std::move(detail));
}

}  // namespace civ::posix
