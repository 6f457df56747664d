/*
 * Serves whole-file reads and writes from a map and logs the attempts, failed ones included.
 * ReadWhole and ReplaceWhole run the name's slow-down callback, then use up an injected failure if
 * one is pending, and only then touch the map. A prepared save meets its injected failure while it
 * is prepared, so its commit goes straight to the log and the map.
 */
#include "support/in_memory_files.h"

#include <algorithm>
#include <stdexcept>

#include "support/virtual_clock.h"

namespace civ::test {

const std::string& InMemoryFiles::Get(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw std::out_of_range("no file " + name);
  return it->second;
}

void InMemoryFiles::FailReads(const std::string& name, ErrorCode code, int times) {
  // A count of zero or less changes nothing, not even an earlier injection. A positive one
  // replaces the earlier injection for that name, so two calls do not add up.
  if (times > 0) failures_[{name, Access::Kind::Read}] = {code, times};
}

void InMemoryFiles::FailWrites(const std::string& name, ErrorCode code, int times) {
  if (times > 0) failures_[{name, Access::Kind::Write}] = {code, times};
}

void InMemoryFiles::Linger(const std::string& name) const {
  if (auto it = slow_.find(name); it != slow_.end()) it->second();
}

std::string InMemoryFiles::ReadWhole(const std::string& name) {
  // The callback comes first, so a change it makes to the time, the files or the failures is seen
  // by this same access.
  Linger(name);
  if (auto failure = TakeFailure(name, Access::Kind::Read)) {
    Log(Access::Kind::Read, name, failure);
    throw DeviceError(*failure, name, "injected");
  }
  auto it = files_.find(name);
  if (it == files_.end()) {
    Log(Access::Kind::Read, name, ErrorCode::FileNotFound);
    throw DeviceError(ErrorCode::FileNotFound, name);
  }
  Log(Access::Kind::Read, name, std::nullopt);
  return it->second;
}

void InMemoryFiles::ReplaceWhole(const std::string& name, std::string_view bytes) {
  Linger(name);
  if (auto failure = TakeFailure(name, Access::Kind::Write)) {
    Log(Access::Kind::Write, name, failure, std::string(bytes));
    throw DeviceError(*failure, name, "injected");
  }
  Log(Access::Kind::Write, name, std::nullopt, std::string(bytes));
  files_[name] = std::string(bytes);
}

void InMemoryFiles::CreateWhole(const std::string& name, std::string_view bytes) {
  // A held name is refused before ReplaceWhole is reached, so this attempt neither runs the
  // slow-down callback nor uses up an injected write failure.
  if (Exists(name)) {
    Log(Access::Kind::Write, name, ErrorCode::FileAlreadyExists, std::string(bytes));
    throw DeviceError(ErrorCode::FileAlreadyExists, name, "it exists already");
  }
  ReplaceWhole(name, bytes);
}

std::unique_ptr<PreparedSave> InMemoryFiles::PrepareReplace(const std::string& name) {
  return Prepare(name, false);
}

std::unique_ptr<PreparedSave> InMemoryFiles::PrepareCreate(const std::string& name) {
  return Prepare(name, true);
}

std::unique_ptr<PreparedSave> InMemoryFiles::Prepare(const std::string& name, bool create) {
  if (create && Exists(name)) {
    Log(Access::Kind::Write, name, ErrorCode::FileAlreadyExists);
    throw DeviceError(ErrorCode::FileAlreadyExists, name, "it exists already");
  }
  // A refusal is logged without bytes, which are known only at the commit. A preparation that
  // succeeds logs nothing, so a save counts as one write, at its commit.
  if (auto failure = TakeFailure(name, Access::Kind::Write)) {
    Log(Access::Kind::Write, name, failure);
    throw DeviceError(*failure, name, "injected");
  }
  // Local to a member function, so it may use the private Log and files_. It copies the name but
  // refers to the InMemoryFiles, which must outlive it.
  struct Save : PreparedSave {
    Save(InMemoryFiles& files, std::string name) : files(files), name(std::move(name)) {}
    void Commit(std::string_view bytes) override {
      files.Log(Access::Kind::Write, name, std::nullopt, std::string(bytes));
      files.files_[name] = std::string(bytes);
    }
    InMemoryFiles& files;
    std::string name;
  };
  return std::make_unique<Save>(*this, name);
}

void InMemoryFiles::Log(Access::Kind kind, const std::string& name,
                        std::optional<ErrorCode> failure, std::string bytes) {
  // virtualNow() and not Now(), which would count the logging as an idle poll.
  const Micros at = clock_ != nullptr ? clock_->virtualNow() : 0;
  accesses_.push_back({at, kind, name, failure, std::move(bytes)});
}

std::optional<ErrorCode> InMemoryFiles::TakeFailure(const std::string& name, Access::Kind kind) {
  auto it = failures_.find({name, kind});
  if (it == failures_.end()) return std::nullopt;
  const ErrorCode code = it->second.code;
  // With two failures left, the first access counts 2 down to 1 and the second reaches 0 and
  // erases the entry, so the third goes through. kEveryTime is not counted down.
  if (it->second.timesLeft != kEveryTime && --it->second.timesLeft <= 0) failures_.erase(it);
  return code;
}

int InMemoryFiles::Count(const std::string& name, Access::Kind kind) const {
  return static_cast<int>(std::count_if(accesses_.begin(), accesses_.end(), [&](const Access& a) {
    return a.kind == kind && a.name == name;
  }));
}

}  // namespace civ::test
