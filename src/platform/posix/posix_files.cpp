#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/device_error.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/posix_save_file.h"
#include "platform/posix/unique_fd.h"

namespace civ::posix {
namespace {

[[noreturn]] void Fail(const std::string& name, std::string_view doing, int error = errno) {
  ThrowErrno(error, ErrnoSource::File, name, doing);
}

[[noreturn]] void TooLarge(const std::string& name) {
  throw DeviceError(ErrorCode::OutOfMemory, name, "larger than 16 MiB");
}

// A FIFO, a device or a socket holds none of our files.
[[noreturn]] void NotARegularFile(const std::string& name) {
  throw DeviceError(ErrorCode::BadFileMode, name, "not a regular file");
}

// The file a save must replace: through a symbolic link to the file it
// names, so that the link stays a link.
std::string ReplacedPath(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
  char resolved[PATH_MAX];
  if (::realpath(name.c_str(), resolved) == nullptr) return name;
  return resolved;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

[[noreturn]] void AlreadyThere(const std::string& name) {
  throw DeviceError(ErrorCode::FileAlreadyExists, name, "it exists already");
}

// Judged by the file's own write bits, not by access(2), which root passes
// whatever they say: an operator who took every write bit away meant the
// file to stay as it is.
bool WriteProtected(mode_t mode) {
  return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

class PosixPreparedSave : public PreparedSave {
 public:
  PosixPreparedSave(std::string target, std::string name, mode_t mode, bool replace)
      : file_(std::move(target), std::move(name), mode), replace_(replace) {}
  void Commit(std::string_view bytes) override {
    if (replace_)
      file_.PlaceOver(bytes);
    else
      file_.PlaceNew(bytes);
  }

 private:
  SaveFile file_;
  bool replace_;
};

}  // namespace

std::string PosixFiles::ReadWhole(const std::string& name) {
  // Not blocking: opening a FIFO put in a file's place would wait for a
  // writer for ever. A regular file reads the same either way.
  UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    const int error = errno;
    // A socket cannot be opened at all; say what it is, not how it failed.
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) NotARegularFile(name);
    Fail(name, "opening", error);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Fail(name, "reading");
  if (S_ISDIR(status.st_mode)) Fail(name, "reading", EISDIR);
  if (!S_ISREG(status.st_mode)) NotARegularFile(name);
  if (static_cast<std::size_t>(status.st_size) > kReadLimit) TooLarge(name);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(name, "reading");
    }
    if (bytes.size() + static_cast<std::size_t>(got) > kReadLimit) TooLarge(name);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

void PosixFiles::ReplaceWhole(const std::string& name, std::string_view bytes) {
  PrepareReplace(name)->Commit(bytes);
}

void PosixFiles::CreateWhole(const std::string& name, std::string_view bytes) {
  PrepareCreate(name)->Commit(bytes);
}

std::unique_ptr<PreparedSave> PosixFiles::PrepareReplace(const std::string& name) {
  return PrepareReplaceAt(ReplacedPath(name), name);
}

std::unique_ptr<PreparedSave> PosixFiles::PrepareOutput(const std::string& name, bool replace) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode))
    throw DeviceError(ErrorCode::BadFileMode, name,
                      "a symbolic link; an output is never written through one, --force or "
                      "not: name the file itself");
  return replace ? PrepareReplaceAt(name, name) : PrepareCreate(name);
}

std::unique_ptr<PreparedSave> PosixFiles::PrepareReplaceAt(const std::string& path,
                                                           const std::string& name) {
  mode_t mode = 0;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) Fail(name, "replacing", EISDIR);
    if (!S_ISREG(status.st_mode)) NotARegularFile(name);
    if (WriteProtected(status.st_mode))
      throw DeviceError(ErrorCode::PermissionDenied, name, "the file is read-only");
    mode = status.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = NewFileMode();
  } else {
    Fail(name, "looking up");
  }
  return std::make_unique<PosixPreparedSave>(path, name, mode, true);
}

std::unique_ptr<PreparedSave> PosixFiles::PrepareCreate(const std::string& name) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) == 0) AlreadyThere(name);
  return std::make_unique<PosixPreparedSave>(name, name, NewFileMode(), false);
}

void RemoveLeftoverSavesOf(const std::string& name) {
  RemoveLeftoverSaves(ReplacedPath(name));
}

}  // namespace civ::posix
