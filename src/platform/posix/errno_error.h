#pragma once

#include <string>
#include <string_view>

#include "platform/device_error.h"

namespace civ::posix {

// Where an errno came from: EIO means a bad disk on a file but a failed line
// on a port.
enum class ErrnoSource { File, Port };

ErrorCode ErrorCodeForErrno(int error, ErrnoSource source);

// Throws the DeviceError for `error`, with "what we were doing: strerror" as
// its detail.
[[noreturn]] void ThrowErrno(int error, ErrnoSource source, const std::string& subject,
                             std::string_view doing);

}  // namespace civ::posix
