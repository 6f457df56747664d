#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/posix/unique_fd.h"

namespace civ::posix {

// The new bytes of one save, in a file of their own in the target's
// directory until they are put in place. Unnamed (O_TMPFILE) wherever the
// file system allows it: a program killed while it writes leaves no name
// behind, and a name exists only for the instant between linking the file
// in and renaming it over the target. Elsewhere it is named so from the
// start and removed again unless placed. The name is
// "<target>.tmp<pid>-<n>", which tells whose it is: one a killed save left
// is removed by the next save of the target, or at the next start.
class SaveFile {
 public:
  // `name` is what reports call the file. Throws DeviceError when the file
  // cannot be made: a missing or unwritable directory, a full disk.
  SaveFile(std::string target, std::string name, mode_t mode);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Writes the bytes with the mode and syncs them; then puts the file in
  // the target's place, replacing what is there or, for PlaceNew, refusing
  // a name that exists (FileAlreadyExists), even one that appeared
  // meanwhile. Either is called once.
  void PlaceOver(std::string_view bytes);
  void PlaceNew(std::string_view bytes);

  bool unnamed() const { return namedPath_.empty(); }

 private:
  void Write(std::string_view bytes);
  // For the named file, close it, reporting what close reports: some file
  // systems only then say that the data did not fit.
  void CloseNamed();
  // The unnamed file given the name `path`; false when the name is taken.
  bool LinkAs(const std::string& path);

  std::string target_;
  std::string name_;
  mode_t mode_;
  UniqueFd fd_;
  std::string namedPath_;  // the named file's path until it is placed
};

// A fresh name of that form for this process.
std::string TemporaryNameFor(const std::string& target);

// Removes the temporary files of `target` beside it that a process now gone
// made: plain files of that form only, never a link, a folder, another name
// or a file of a process still running. Quietly does nothing it cannot do.
void RemoveLeftoverSaves(const std::string& target);

}  // namespace civ::posix
