#include "platform/posix/posix_save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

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

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The digits at the front of `text`, taken off it; nullopt when none.
std::optional<unsigned long> TakeNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 9) return std::nullopt;
  const unsigned long number = std::stoul(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  return number;
}

// The process that made `entry`, when it is one of our temporary files of
// `base`: "<base>.tmp<pid>-<n>".
std::optional<pid_t> MakerOf(std::string_view entry, const std::string& base) {
  const std::string head = base + ".tmp";
  if (!entry.starts_with(head)) return std::nullopt;
  entry.remove_prefix(head.size());
  const auto pid = TakeNumber(entry);
  if (!pid || *pid == 0 || !entry.starts_with('-')) return std::nullopt;
  entry.remove_prefix(1);
  if (!TakeNumber(entry) || !entry.empty()) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

bool ProcessGone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Saves made by this process, for names of their own.
unsigned saves = 0;

}  // namespace

std::string TemporaryNameFor(const std::string& target) {
  return target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++saves);
}

void RemoveLeftoverSaves(const std::string& target) {
  const std::string base = BaseNameOf(target);
  DIR* directory = ::opendir(DirectoryOf(target).c_str());
  if (directory == nullptr) return;
  const int directoryFd = ::dirfd(directory);
  while (const dirent* entry = ::readdir(directory)) {
    const auto maker = MakerOf(entry->d_name, base);
    if (!maker || *maker == ::getpid() || !ProcessGone(*maker)) continue;
    // Only a plain file of ours: never what a link points at, nor a folder.
    struct stat status {};
    if (::fstatat(directoryFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
      continue;
    ::unlinkat(directoryFd, entry->d_name, 0);
  }
  ::closedir(directory);
}

SaveFile::SaveFile(std::string target, std::string name, mode_t mode)
    : target_(std::move(target)), name_(std::move(name)), mode_(mode) {
  // What a save killed on its way left beside the file goes first.
  RemoveLeftoverSaves(target_);
  // Linking an unnamed file in goes through its /proc/self/fd entry.
  if (::access("/proc/self/fd", F_OK) == 0) {
    fd_.Reset(::open(DirectoryOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd_) return;
    if (!MeansNoUnnamedFiles(errno)) Fail(name_, "making its temporary file");
  }
  std::string named;
  do {
    named = TemporaryNameFor(target_);
    fd_.Reset(::open(named.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
  } while (!fd_ && errno == EEXIST);
  if (!fd_) Fail(name_, "making its temporary file");
  namedPath_ = named;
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
    std::string named;
    do {
      named = TemporaryNameFor(target_);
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
