/*
 * Builds the two-step saves from the one-step ones: preparing touches no file and only remembers
 * the name, and Commit then runs ReplaceWhole or CreateWhole, so a refusal surfaces there.
 */
#include "platform/files.h"

namespace civ {
namespace {

class SaveAtCommit : public PreparedSave {
 public:
  SaveAtCommit(Files& files, std::string name, bool replace)
      : files_(files), name_(std::move(name)), replace_(replace) {}
  void Commit(std::string_view bytes) override {
    if (replace_)
      files_.ReplaceWhole(name_, bytes);
    else
      files_.CreateWhole(name_, bytes);
  }

 private:
  // Borrowed, not owned: the Files object must outlive the prepared save.
  Files& files_;
  std::string name_;
  bool replace_;
};

}  // namespace

std::unique_ptr<PreparedSave> Files::PrepareReplace(const std::string& name) {
  return std::make_unique<SaveAtCommit>(*this, name, true);
}

std::unique_ptr<PreparedSave> Files::PrepareCreate(const std::string& name) {
  return std::make_unique<SaveAtCommit>(*this, name, false);
}

std::unique_ptr<PreparedSave> Files::PrepareOutput(const std::string& name, bool replace) {
  return replace ? PrepareReplace(name) : PrepareCreate(name);
}

}  // namespace civ
