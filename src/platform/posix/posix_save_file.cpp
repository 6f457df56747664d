#include "platform/posix/posix_save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/device_error.h"
#include "platform/posix/errno_error.h"

namespace civ::posix {
namespace {

[[noreturn]] void Fail(const std::string& name, std::string_view doing, int error = errno) {
  ThrowErrno(error, ErrnoSource::File, name, doing);
}

[[noreturn]] void AlreadyThere(const std::string& name) {
  throw DeviceError(ErrorCode::FileAlreadyExists, name, "it exists already");
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// errnos that say only that this file system (or kernel) has no unnamed
// files; the named file is made instead. Any other failure is the
// directory's own and is reported.
bool MeansNoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The rename lasts only once the directory is on disk too.
void SyncDirectoryOf(const std::string& path, const std::string& name) {
  UniqueFd directory(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory && ::fsync(directory.get()) != 0 && errno != EINVAL) {
    Fail(name, "writing its directory to disk");
  }
}

}  // namespace

SaveFile::SaveFile(std::string target, std::string name, mode_t mode)
    : target_(std::move(target)), name_(std::move(name)), mode_(mode) {
  // Linking an unnamed file in goes through its /proc/self/fd entry.
  if (::access("/proc/self/fd", F_OK) == 0) {
    fd_.Reset(::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd_) return;
    if (!MeansNoUnnamedFiles(errno)) Fail(name_, "making its temporary file");
  }
  std::vector<char> pattern(target_.begin(), target_.end());
  const std::string suffix = ".tmpXXXXXX";
  pattern.insert(pattern.end(), suffix.begin(), suffix.end());
  pattern.push_back('\0');
  fd_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) Fail(name_, "making its temporary file");
  namedPath_ = pattern.data();
}

SaveFile::~SaveFile() {
  fd_.Reset();
  if (!namedPath_.empty()) ::unlink(namedPath_.c_str());
}

void SaveFile::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(name_, "writing");
    }
    done += static_cast<std::size_t>(written);
  }
  if (::fchmod(fd_.get(), mode_) != 0) Fail(name_, "setting its permissions");
  if (::fsync(fd_.get()) != 0) Fail(name_, "writing it to disk");
}

void SaveFile::CloseNamed() {
  if (::close(fd_.Release()) != 0) Fail(name_, "writing");
}

bool SaveFile::LinkAs(const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  Fail(name_, "linking in its temporary file");
}

void SaveFile::PlaceOver(std::string_view bytes) {
  Write(bytes);
  if (unnamed()) {
    // link(2) never replaces, so the file gets a name of its own first, for
    // as long as the rename takes.
    static unsigned saves = 0;
    std::string named;
    do {
      named = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++saves);
    } while (!LinkAs(named));
    namedPath_ = named;
  } else {
    CloseNamed();
  }
  if (::rename(namedPath_.c_str(), target_.c_str()) != 0) Fail(name_, "replacing");
  namedPath_.clear();
  SyncDirectoryOf(target_, name_);
}

void SaveFile::PlaceNew(std::string_view bytes) {
  Write(bytes);
  if (unnamed()) {
    if (!LinkAs(target_)) AlreadyThere(name_);
  } else {
    CloseNamed();
    // RENAME_NOREPLACE refuses a name that appeared meanwhile; a file system
    // without it (EINVAL) gets the plain rename after the caller's look.
    if (::renameat2(AT_FDCWD, namedPath_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) !=
        0) {
      if (errno == EEXIST) AlreadyThere(name_);
      if (errno != EINVAL || ::rename(namedPath_.c_str(), target_.c_str()) != 0)
        Fail(name_, "creating");
    }
    namedPath_.clear();
  }
  SyncDirectoryOf(target_, name_);
}

}  // namespace civ::posix
