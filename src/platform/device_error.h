#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace civ {

// The numbering the operator's messages are keyed by; stored nowhere, but the
// recovery chooses its wording by these numbers, so they never change.
enum class ErrorCode : int {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  OutOfStringSpace = 14,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  CommunicationBufferOverflow = 69,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// "File not found", "Device I/O error", ...; "Unprintable error" for a code
// outside the table.
std::string_view ErrorCodeText(ErrorCode code);

// A failing file or device operation. `subject` names the file or device
// ("R7000.PIF", "COM1") for the report.
class DeviceError : public std::runtime_error {
 public:
  DeviceError(ErrorCode code, std::string subject, std::string detail = {});

  ErrorCode code() const { return code_; }
  const std::string& subject() const { return subject_; }
  const std::string& detail() const { return detail_; }

 private:
  ErrorCode code_;
  std::string subject_;
  std::string detail_;
};

// A device reopened under its name that is no longer the device first
// opened there (DeviceUnavailable). `change` says what differs.
class DeviceChangedError : public DeviceError {
 public:
  DeviceChangedError(std::string subject, std::string change)
      : DeviceError(ErrorCode::DeviceUnavailable, std::move(subject),
                    "another device now: " + change),
        change_(std::move(change)) {}
  const std::string& change() const { return change_; }

 private:
  std::string change_;
};

}  // namespace civ
