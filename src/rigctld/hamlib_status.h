#pragma once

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
}  // namespace status

}  // namespace civ::rigctld
