/*
 * Opens a pseudo-terminal pair and moves bytes through its master end, keeps a symbolic link to a
 * path, and replaces a file as one step. The constructors do all their set-up or throw with the
 * error that caused it. Afterwards Read and Write never wait: Read reports its outcome as a status
 * and Write gives none. LinkToPty compares path and target text both when it makes its link and
 * when it removes it.
 */
#include "sim/pty_line.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace civ::sim {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Gives an empty string on failure. readlink cuts a long target short without saying so, so a
// length that fills the buffer counts as failure too, not as a target.
std::string ReadLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

PtyLine::PtyLine() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) ThrowErrno("posix_openpt");
  char name[PATH_MAX];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
      ptsname_r(master_, name, sizeof name) != 0) {
    // close may set errno itself, so the first error is kept across it for ThrowErrno, which reads
    // errno.
    const int error = errno;
    close(master_);
    errno = error;
    ThrowErrno("pty set-up");
  }
  slavePath_ = name;
  keptSlave_ = open(name, O_RDWR | O_NOCTTY);
  termios raw{};
  if (keptSlave_ < 0 || tcgetattr(keptSlave_, &raw) != 0) {
    const int error = errno;
    if (keptSlave_ >= 0) close(keptSlave_);
    close(master_);
    errno = error;
    ThrowErrno(slavePath_);
  }
  // Raw, so that the tty layer neither echoes nor translates: every byte the
  // controller writes reaches the model unchanged, and the other way round.
  cfmakeraw(&raw);
  cfsetispeed(&raw, B1200);
  cfsetospeed(&raw, B1200);
  raw.c_cflag |= CLOCAL | CREAD;
  // These settings belong to the terminal, not to this descriptor, so a controller that opens the
  // slave later finds them in force until it sets its own.
  tcsetattr(keptSlave_, TCSANOW, &raw);
  // Without this flag Read would hang on an idle line and Write on a full pty.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyLine::~PtyLine() {
  close(keptSlave_);
  close(master_);
}

// One call takes at most 256 bytes and replaces what the vector held, so a caller that wants
// everything repeats it until NothingWaiting. The vector is left empty for both other results.
PtyLine::ReadStatus PtyLine::Read(std::vector<std::uint8_t>& bytes) {
  bytes.resize(256);
  ssize_t count;
  do count = read(master_, bytes.data(), bytes.size());
  while (count < 0 && errno == EINTR);
  if (count > 0) {
    bytes.resize(static_cast<std::size_t>(count));
    return ReadStatus::Bytes;
  }
  bytes.clear();
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadStatus::NothingWaiting;
  return ReadStatus::FarSideClosed;  // EIO: no slave open, the usual case
}

void PtyLine::Write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(master_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    // The pty may take only part of the bytes; the loop goes on with the rest until they are gone
    // or a write fails.
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
}

LinkToPty::LinkToPty(std::string path, std::string target)
    : path_(std::move(path)), target_(std::move(target)) {
  struct stat status {};
  // lstat looks at the link itself, so a link whose target has gone is still found here; stat
  // would report it as absent.
  if (lstat(path_.c_str(), &status) == 0) {
    if (!S_ISLNK(status.st_mode))
      throw std::runtime_error(path_ + " exists and is not a symbolic link; not replacing it");
    const std::string old = ReadLink(path_);
    struct stat targetStatus {};
    // stat follows the link. Only ENOENT counts as gone: a target that cannot be examined for
    // another reason, such as a forbidden directory, keeps its link.
    const bool stale = stat(path_.c_str(), &targetStatus) != 0 && errno == ENOENT;
    if (!stale && old != target_)
      throw std::runtime_error(path_ + " already links to " + old +
                               ", which exists (another civsim?); not replacing it");
    // symlink refuses a path that exists, so the old link has to go first.
    if (unlink(path_.c_str()) != 0) ThrowErrno(path_);
  } else if (errno != ENOENT) {
    ThrowErrno(path_);
  }
  if (symlink(target_.c_str(), path_.c_str()) != 0) ThrowErrno(path_);
  linked_ = true;
}

LinkToPty::~LinkToPty() {
  Remove();
}

void LinkToPty::Remove() {
  if (!linked_) return;
  // Cleared first, so an early call followed by the destructor removes the link once.
  linked_ = false;
  // Someone may have put their own link in its place meanwhile.
  if (ReadLink(path_) == target_) unlink(path_.c_str());
}

void ReplaceFileAtomically(const std::string& path, const std::string& text) {
  // The temporary file lies in the same directory, because rename replaces a file in one step only
  // within one file system.
  const std::string temporary = path + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowErrno(temporary);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in for it.
      const int error = count < 0 ? errno : EIO;
      close(fd);
      unlink(temporary.c_str());
      errno = error;
      ThrowErrno(temporary);
    }
    done += static_cast<std::size_t>(count);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file. close still runs when this fails, and the earlier error is the one reported.
  const bool synced = fsync(fd) == 0;
  const int syncError = errno;
  if (close(fd) != 0 || !synced) {
    const int error = synced ? errno : syncError;
    unlink(temporary.c_str());
    errno = error;
    ThrowErrno(temporary);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    ThrowErrno(path);
  }
}

}  // namespace civ::sim
