#include "platform/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/device_error.h"
#include "platform/posix/errno_error.h"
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

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& beside) {
    std::vector<char> pattern(beside.begin(), beside.end());
    const std::string suffix = ".tmpXXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    fd_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd_) path_ = pattern.data();
  }
  ~TemporaryFile() {
    fd_.Reset();
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool made() const { return static_cast<bool>(fd_); }
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // Closes it, reporting what close reports: some file systems only then
  // say that the data did not fit.
  int Close() { return ::close(fd_.Release()) == 0 ? 0 : errno; }
  void Kept() { path_.clear(); }

 private:
  UniqueFd fd_;
  std::string path_;
};

// The bytes in a synced temporary file beside `path`, with `mode`.
void WriteTemporary(TemporaryFile& temporary, const std::string& name, std::string_view bytes,
                    mode_t mode) {
  if (!temporary.made()) Fail(name, "making its temporary file");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(temporary.fd(), bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(name, "writing");
    }
    done += static_cast<std::size_t>(written);
  }
  if (::fchmod(temporary.fd(), mode) != 0) Fail(name, "setting its permissions");
  if (::fsync(temporary.fd()) != 0) Fail(name, "writing it to disk");
  if (const int error = temporary.Close(); error != 0) Fail(name, "writing", error);
}

// The rename itself lasts only once the directory is on disk too.
void SyncDirectoryOf(const std::string& path, const std::string& name) {
  UniqueFd directory(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory && ::fsync(directory.get()) != 0 && errno != EINVAL) {
    Fail(name, "writing its directory to disk");
  }
}

[[noreturn]] void AlreadyThere(const std::string& name) {
  throw DeviceError(ErrorCode::FileAlreadyExists, name, "it exists already");
}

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
  const std::string path = ReplacedPath(name);
  mode_t mode = 0;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) Fail(name, "replacing", EISDIR);
    if (!S_ISREG(status.st_mode)) NotARegularFile(name);
    mode = status.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = NewFileMode();
  } else {
    Fail(name, "looking up");
  }

  TemporaryFile temporary(path);
  WriteTemporary(temporary, name, bytes, mode);
  if (::rename(temporary.path().c_str(), path.c_str()) != 0) Fail(name, "replacing");
  temporary.Kept();
  SyncDirectoryOf(path, name);
}

void PosixFiles::CreateWhole(const std::string& name, std::string_view bytes) {
  struct stat status {};
  if (::lstat(name.c_str(), &status) == 0) AlreadyThere(name);
  TemporaryFile temporary(name);
  WriteTemporary(temporary, name, bytes, NewFileMode());
  // RENAME_NOREPLACE refuses a name that appeared meanwhile; a file system
  // without it (EINVAL) gets the plain rename after the look above.
  if (::renameat2(AT_FDCWD, temporary.path().c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) !=
      0) {
    if (errno == EEXIST) AlreadyThere(name);
    if (errno != EINVAL || ::rename(temporary.path().c_str(), name.c_str()) != 0)
      Fail(name, "creating");
  }
  temporary.Kept();
  SyncDirectoryOf(name, name);
}

}  // namespace civ::posix
