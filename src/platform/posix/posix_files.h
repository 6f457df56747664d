#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace civ::posix {

// Files in the current directory. A save writes a temporary file beside the
// old one (unnamed where the file system allows), syncs it and renames it
// over, so that a crash, a full disk or a pulled plug leaves the old file or
// the new one, never part of either, and no temporary name.
class PosixFiles : public Files {
 public:
  // Larger files are refused: none of ours comes near this size.
  static constexpr std::size_t kReadLimit = 16 * 1024 * 1024;

  std::string ReadWhole(const std::string& name) override;
  void ReplaceWhole(const std::string& name, std::string_view bytes) override;
  void CreateWhole(const std::string& name, std::string_view bytes) override;
  // The target judged and the temporary file made at once.
  std::unique_ptr<PreparedSave> PrepareReplace(const std::string& name) override;
  std::unique_ptr<PreparedSave> PrepareCreate(const std::string& name) override;
  // The name itself, never the file a link names: a link that appears
  // before the rename is what the rename replaces.
  std::unique_ptr<PreparedSave> PrepareOutput(const std::string& name, bool replace) override;

 private:
  // The save of `path`, the file `name` stands for.
  static std::unique_ptr<PreparedSave> PrepareReplaceAt(const std::string& path,
                                                        const std::string& name);
};

// At a start: the temporary files a save of `name` killed on its way left
// beside the file (beside the one a link names).
void RemoveLeftoverSavesOf(const std::string& name);

}  // namespace civ::posix
