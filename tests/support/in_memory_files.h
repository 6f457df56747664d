#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_error.h"
#include "platform/files.h"
#include "platform/time.h"

namespace civ::test {

class VirtualClock;

// For injected failures that never clear.
inline constexpr int kEveryTime = std::numeric_limits<int>::max();

// Files as a map of name to bytes, with a log of every access and failures
// that can be injected by name.
class InMemoryFiles : public Files {
 public:
  struct Access {
    enum class Kind { Read, Write };
    Micros at = 0;
    Kind kind = Kind::Read;
    std::string name;
    std::optional<ErrorCode> failure;  // set when the access threw
    std::string bytes;                 // what a write was given
  };

  // With a clock the log carries virtual times; without, every time is 0.
  explicit InMemoryFiles(const VirtualClock* clock = nullptr) : clock_(clock) {}

  void Put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  void Remove(const std::string& name) { files_.erase(name); }
  bool Exists(const std::string& name) const { return files_.count(name) != 0; }
  // The bytes held; throws std::out_of_range naming a missing file.
  const std::string& Get(const std::string& name) const;

  // The next `times` reads (or writes) of the name throw DeviceError(code).
  // A failed write leaves the old bytes, as an atomic replace would.
  void FailReads(const std::string& name, ErrorCode code, int times = 1);
  void FailWrites(const std::string& name, ErrorCode code, int times = 1);
  void ClearFailures() { failures_.clear(); }
  // A slow file: `during` runs at each access of the name, before it is
  // served, standing for the time the disk takes (a test looks at what the
  // terminal shows then).
  void SlowDown(const std::string& name, std::function<void()> during) {
    slow_[name] = std::move(during);
  }

  // Missing: DeviceError(FileNotFound, name).
  std::string ReadWhole(const std::string& name) override;
  void ReplaceWhole(const std::string& name, std::string_view bytes) override;
  // A name held already: DeviceError(FileAlreadyExists, name), nothing changed.
  void CreateWhole(const std::string& name, std::string_view bytes) override;
  // As a real backend does: an injected write failure, or a name held
  // already for a create, is thrown at once; the commit then cannot fail.
  std::unique_ptr<PreparedSave> PrepareReplace(const std::string& name) override;
  std::unique_ptr<PreparedSave> PrepareCreate(const std::string& name) override;

  const std::vector<Access>& accesses() const { return accesses_; }
  // Attempts, failed ones included.
  int ReadCount(const std::string& name) const { return Count(name, Access::Kind::Read); }
  int WriteCount(const std::string& name) const { return Count(name, Access::Kind::Write); }

 private:
  struct Failure {
    ErrorCode code;
    int timesLeft;
  };
  using FailureKey = std::pair<std::string, Access::Kind>;

  void Log(Access::Kind kind, const std::string& name, std::optional<ErrorCode> failure,
           std::string bytes = {});
  void Linger(const std::string& name) const;
  std::unique_ptr<PreparedSave> Prepare(const std::string& name, bool create);
  std::optional<ErrorCode> TakeFailure(const std::string& name, Access::Kind kind);
  int Count(const std::string& name, Access::Kind kind) const;

  const VirtualClock* clock_;
  std::map<std::string, std::string> files_;
  std::map<FailureKey, Failure> failures_;
  std::map<std::string, std::function<void()>> slow_;
  std::vector<Access> accesses_;
};

}  // namespace civ::test
