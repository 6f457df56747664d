#pragma once

#include <optional>

#include "platform/device_error.h"

namespace civ::rigctld {

// The status numbers a client reads after "RPRT ": 0, or minus one of
// Hamlib's error numbers.
namespace status {
inline constexpr int Ok = 0;
inline constexpr int InvalidArgument = -1;  // also: a mode or frequency this receiver lacks
inline constexpr int Timeout = -5;          // the receiver did not answer
inline constexpr int IoError = -6;          // the port failed
inline constexpr int NotAvailable = -11;    // a command this receiver cannot carry out
inline constexpr int BusBusy = -14;         // the line stayed held by a job of the operator's

// A failed step's error as the client reads it.
inline int Of(const std::optional<ErrorCode>& error) {
  if (!error) return Ok;
  return *error == ErrorCode::DeviceTimeout ? Timeout : IoError;
}
}  // namespace status

}  // namespace civ::rigctld
