#pragma once

#include <string>
#include <string_view>

namespace civ {

// Files by their fixed names in the current directory. Failures throw
// DeviceError with the errno mapped to an ErrorCode and the name as subject.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::string ReadWhole(const std::string& name) = 0;
  // Atomic: afterwards the file holds either its old bytes or all the new
  // ones, whatever happens during the write. Keeps the file's permissions.
  virtual void ReplaceWhole(const std::string& name, std::string_view bytes) = 0;
  // As ReplaceWhole, for a file the operator names: a name that exists
  // already (a dangling link included) is refused with FileAlreadyExists and
  // left as it is, even when it appears while the bytes are being written.
  virtual void CreateWhole(const std::string& name, std::string_view bytes) = 0;
};

}  // namespace civ
