/*
 * Gives each failure its wording and builds the exception that carries it. The constructor asks
 * ErrorCodeText for the fixed phrase and joins it with the subject into the what() text. Code,
 * subject and detail are also kept apart, so a handler can choose by code without parsing the
 * message.
 */
#include "platform/device_error.h"

namespace civ {

// The views returned point at string literals, so they stay valid for the whole run.
std::string_view ErrorCodeText(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::Overflow:
      return "Overflow";
    case ErrorCode::OutOfMemory:
      return "Out of memory";
    case ErrorCode::SubscriptOutOfRange:
      return "Subscript out of range";
    case ErrorCode::OutOfStringSpace:
      return "Out of string space";
    case ErrorCode::DeviceTimeout:
      return "Device timeout";
    case ErrorCode::DeviceFault:
      return "Device fault";
    case ErrorCode::OutOfPaper:
      return "Out of paper";
    case ErrorCode::BadFileNameOrNumber:
      return "Bad file name or number";
    case ErrorCode::FileNotFound:
      return "File not found";
    case ErrorCode::BadFileMode:
      return "Bad file mode";
    case ErrorCode::FileAlreadyOpen:
      return "File already open";
    case ErrorCode::DeviceIoError:
      return "Device I/O error";
    case ErrorCode::FileAlreadyExists:
      return "File already exists";
    case ErrorCode::DiskFull:
      return "Disk full";
    case ErrorCode::InputPastEndOfFile:
      return "Input past end of file";
    case ErrorCode::BadFileName:
      return "Bad file name";
    case ErrorCode::TooManyFiles:
      return "Too many files";
    case ErrorCode::DeviceUnavailable:
      return "Device unavailable";
    case ErrorCode::CommunicationBufferOverflow:
      return "Communication-buffer overflow";
    case ErrorCode::PermissionDenied:
      return "Permission denied";
    case ErrorCode::DiskNotReady:
      return "Disk not ready";
    case ErrorCode::DiskMediaError:
      return "Disk-media error";
    case ErrorCode::PathFileAccessError:
      return "Path/File access error";
    case ErrorCode::PathNotFound:
      return "Path not found";
  }
  // Reached by a number cast to ErrorCode that has no case above, such as 99.
  return "Unprintable error";
}

// FileNotFound with "R7000.PIF" reads "File not found (R7000.PIF)"; the detail is left out of
// what(). The base is built before the members, so the subject is copied into the message before
// it is moved from.
DeviceError::DeviceError(ErrorCode code, std::string subject, std::string detail)
    : std::runtime_error(std::string(ErrorCodeText(code)) + " (" + subject + ")"),
      code_(code),
      subject_(std::move(subject)),
      detail_(std::move(detail)) {}

}  // namespace civ
