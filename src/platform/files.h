#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace civ {

// A save begun before its bytes are known: the target is judged and its
// temporary file made first, so that a save that cannot succeed is refused
// before the work that makes the bytes.
class PreparedSave {
 public:
  virtual ~PreparedSave() = default;
  // Writes the bytes and puts the file in place, as the save that prepared
  // it promises. Once only.
  virtual void Commit(std::string_view bytes) = 0;
};

// Files by their fixed names in the current directory. Failures throw
// DeviceError with the errno mapped to an ErrorCode and the name as subject.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::string ReadWhole(const std::string& name) = 0;
  // Atomic: afterwards the file holds either its old bytes or all the new
  // ones, whatever happens during the write. Keeps the file's permissions;
  // a file without any write bit is refused (PermissionDenied) and kept.
  virtual void ReplaceWhole(const std::string& name, std::string_view bytes) = 0;
  // As ReplaceWhole, for a file the operator names: a name that exists
  // already (a dangling link included) is refused with FileAlreadyExists and
  // left as it is, even when it appears while the bytes are being written.
  virtual void CreateWhole(const std::string& name, std::string_view bytes) = 0;

  // ReplaceWhole and CreateWhole in two steps. This default judges the
  // target only at the commit; a backend that can tell earlier says so here.
  virtual std::unique_ptr<PreparedSave> PrepareReplace(const std::string& name);
  virtual std::unique_ptr<PreparedSave> PrepareCreate(const std::string& name);
  // A file the operator names on the command line, replaced or created: a
  // symbolic link there is refused (BadFileMode), replace or not, and none
  // is ever written through, so the output cannot be led onto another file.
  // The program's own files follow their links, as operators keep them
  // elsewhere on purpose. This default, for backends without links, is
  // PrepareReplace or PrepareCreate.
  virtual std::unique_ptr<PreparedSave> PrepareOutput(const std::string& name, bool replace);
};

}  // namespace civ
