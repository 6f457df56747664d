#include "platform/posix/posix_serial_port.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/device_error.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/monotonic_time.h"
#include "platform/posix/port_permission_advice.h"

namespace civ::posix {
namespace {

// "./COM1 -> /dev/ttyUSB0" for a link, "./COM1" for the device itself; none
// when nothing has the name (lstat: a dangling link counts).
std::optional<std::string> LocalNameShown(const std::string& local) {
  struct stat status {};
  if (::lstat(local.c_str(), &status) != 0) return std::nullopt;
  std::string shownAs = local;
  if (S_ISLNK(status.st_mode)) {
    char target[4096];
    const ssize_t length = ::readlink(local.c_str(), target, sizeof target - 1);
    if (length > 0) shownAs += " -> " + std::string(target, static_cast<std::size_t>(length));
  }
  return shownAs;
}

constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;

// errnos that mean the device itself is gone: a pty whose other end closed,
// a USB adapter pulled out.
bool MeansGone(int error) {
  return error == EIO || error == ENXIO || error == ENODEV;
}

// 8N1 at 1200 baud, bytes passed unchanged both ways, no flow control of
// any kind. Reads never wait because the descriptor is non-blocking; VMIN 1
// makes an empty line answer EAGAIN, so that a read of 0 bytes can only mean
// the device is gone (with VMIN 0 the two would look alike).
void SetLine(int fd, const std::string& subject) {
  termios line{};
  if (::tcgetattr(fd, &line) != 0) {
    if (errno == ENOTTY || errno == EINVAL) {
      throw DeviceError(ErrorCode::DeviceUnavailable, subject, "not a serial device");
    }
    ThrowErrno(errno, ErrnoSource::Port, subject, "reading the line settings");
  }
  ::cfmakeraw(&line);
  line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  line.c_cflag |= CS8 | CLOCAL | CREAD;
  line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  line.c_cc[VMIN] = 1;
  line.c_cc[VTIME] = 0;
  ::cfsetispeed(&line, B1200);
  ::cfsetospeed(&line, B1200);
  if (::tcsetattr(fd, TCSANOW, &line) != 0) {
    ThrowErrno(errno, ErrnoSource::Port, subject, "setting the line to 1200 8N1");
  }
}

void RaiseModemLines(int fd, const std::string& subject) {
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (::ioctl(fd, TIOCMBIS, &lines) == 0) return;
  // A pty has no modem lines.
  if (errno == ENOTTY || errno == EINVAL) return;
  ThrowErrno(errno, ErrnoSource::Port, subject, "raising DTR and RTS");
}

}  // namespace

std::string PortPermissionHint(const std::string& device) {
  DeviceAccess access;
  struct stat status {};
  if (::stat(device.c_str(), &status) == 0) {
    access.known = true;
    access.owner = status.st_uid;
    access.mode = status.st_mode;
    const struct passwd* owner = ::getpwuid(status.st_uid);
    access.ownerName = owner != nullptr ? owner->pw_name : std::to_string(status.st_uid);
    const struct group* group = ::getgrgid(status.st_gid);
    access.groupName = group != nullptr ? group->gr_name : std::to_string(status.st_gid);
  }
  return PortPermissionAdvice(device, access);
}

PortChoice PosixSerialPorts::ChooseDevice(int comNumber) const {
  if (comNumber != 1 && comNumber != 2) return {comNumber, {}};
  const std::string local = "./COM" + std::to_string(comNumber);
  // A dangling link still names the device the user meant, and opening it
  // reports what is missing.
  if (const auto shownAs = LocalNameShown(local)) return {comNumber, local, *shownAs};
  const std::string fallback = "/dev/ttyS" + std::to_string(comNumber - 1);
  return {comNumber, fallback, fallback + ", since " + local + " does not exist"};
}

std::unique_ptr<SerialPort> PosixSerialPorts::OpenDevice(const PortChoice& choice) {
  return OpenChecked(choice, false);
}

std::unique_ptr<SerialPort> PosixSerialPorts::ReopenDevice(const PortChoice& choice) {
  return OpenChecked(choice, true);
}

std::unique_ptr<SerialPort> PosixSerialPorts::OpenChecked(const PortChoice& choice, bool again) {
  const std::string name = "COM" + std::to_string(choice.comNumber);
  if (choice.device.empty()) {
    throw DeviceError(ErrorCode::DeviceUnavailable, name, "only COM1 and COM2 exist");
  }
  const std::string& path = choice.device;
  // What ./COMn points at now, which the operator may have changed since
  // the port was chosen: the open follows the link as it stands.
  std::optional<std::string> shownNow;
  if (path.starts_with("./COM")) shownNow = LocalNameShown(path);
  const std::string shown = shownNow ? *shownNow : choice.shownAs.empty() ? path : choice.shownAs;
  const std::string subject = name + " (" + shown + ")";

  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    const int error = errno;
    if (error == EBUSY) {
      throw DeviceError(ErrorCode::DeviceUnavailable, subject, "in use by another program");
    }
    if (error == EACCES || error == EPERM) {
      // The error's own name already says "Permission denied".
      throw DeviceError(ErrorCode::PermissionDenied, subject, PortPermissionHint(path));
    }
    ThrowErrno(error, ErrnoSource::Port, subject, "opening");
  }
  // Judged before the lock and the line settings, which would change the
  // other owner's terminal.
  const DeviceIdentity identity = IdentityOfOpenDevice(fd.get(), path, roots_);
  if (identity.kind == DeviceIdentity::Kind::Pty &&
      HeldAsControllingTerminal(roots_.proc, identity.major, identity.minor)) {
    throw DeviceError(ErrorCode::DeviceUnavailable, subject,
                      "a terminal that a session of another program holds");
  }
  if (const auto known = opened_.find(path); again && known != opened_.end()) {
    const std::string change = IdentityChange(known->second, identity);
    if (!change.empty()) throw DeviceChangedError(subject, change);
  }
  // The lock goes with the descriptor, so a program that dies frees the port.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw DeviceError(ErrorCode::DeviceUnavailable, subject, "in use by another program");
  }
  // Refused by devices that do not know it; the lock above still holds.
  (void)::ioctl(fd.get(), TIOCEXCL);

  SetLine(fd.get(), subject);
  RaiseModemLines(fd.get(), subject);
  // A reopened port starts with nothing old waiting.
  ::tcflush(fd.get(), TCIFLUSH);
  opened_[path] = identity;
  return std::make_unique<PosixSerialPort>(name, subject, std::move(fd), writeTimeout_);
}

PosixSerialPort::PosixSerialPort(std::string name, std::string subject, UniqueFd fd,
                                 Micros writeTimeout)
    : SerialPort(std::move(name)),
      subject_(std::move(subject)),
      fd_(std::move(fd)),
      writeTimeout_(writeTimeout) {}

PosixSerialPort::~PosixSerialPort() {
  if (!fd_) return;
  // The owner has waited for the line to drain (OutputDrainedAt); whatever is
  // still unsent is dropped, so that close does not wait on a stalled line.
  // Only then: on a pty, output the far end has not read yet counts as
  // nothing queued, and flushing would lose it.
  if (BytesQueuedForOutput() > 0) ::tcflush(fd_.get(), TCOFLUSH);
  (void)::ioctl(fd_.get(), TIOCNXCL);
  fd_.Reset();
}

int PosixSerialPort::BytesQueuedForOutput() const {
  int queued = 0;
  if (::ioctl(fd_.get(), TIOCOUTQ, &queued) != 0) return 0;
  return queued;
}

Micros PosixSerialPort::QueueEmptyAt() {
  const int queued = gone_ ? 0 : BytesQueuedForOutput();
  if (queued <= 0) return 0;
  // Two more bytes for the UART's own buffer, which the driver's count
  // leaves out.
  return MonotonicNow() + static_cast<Micros>(queued + 2) * kLineByteTime;
}

Micros PosixSerialPort::Now() const {
  return MonotonicNow();
}

PollHandle PosixSerialPort::pollHandle() const {
  return gone_ ? PollHandle::Gone() : PollHandle::Watch(fd_.get());
}

void PosixSerialPort::ThrowGone(std::string_view why) {
  gone_ = true;
  throw DeviceError(ErrorCode::DeviceIoError, subject_, std::string(why));
}

void PosixSerialPort::Send(std::span<const std::uint8_t> bytes) {
  if (gone_) ThrowGone("the device is gone");
  const Micros deadline = MonotonicNow() + writeTimeout_;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) {
      if (MeansGone(errno) || errno == EPIPE) ThrowGone("the device is gone");
      ThrowErrno(errno, ErrnoSource::Port, subject_, "writing");
    }
    // The driver's buffer is full: wait for room, but not for ever.
    const Micros now = MonotonicNow();
    if (now >= deadline) {
      throw DeviceError(ErrorCode::DeviceIoError, subject_, "the line takes no more bytes");
    }
    pollfd room{fd_.get(), POLLOUT, 0};
    const std::optional<timespec> timeout = TimeoutUntil(deadline, now);
    if (::ppoll(&room, 1, timeout ? &*timeout : nullptr, nullptr) > 0 &&
        (room.revents & kHangUp) != 0) {
      ThrowGone("the device is gone");
    }
  }
}

std::size_t PosixSerialPort::BytesWaiting() {
  if (gone_) ThrowGone("the device is gone");
  pollfd state{fd_.get(), POLLIN, 0};
  ::poll(&state, 1, 0);
  int waiting = 0;
  if (::ioctl(fd_.get(), FIONREAD, &waiting) != 0) {
    if (MeansGone(errno)) ThrowGone("the device is gone");
    ThrowErrno(errno, ErrnoSource::Port, subject_, "counting the bytes received");
  }
  // A hung-up line still hands out what arrived before; only then is it gone.
  if (waiting <= 0 && (state.revents & kHangUp) != 0) ThrowGone("the device is gone");
  return waiting > 0 ? static_cast<std::size_t>(waiting) : 0;
}

bool PosixSerialPort::DiscardInput() {
  if (gone_) return false;
  pollfd state{fd_.get(), POLLIN, 0};
  ::poll(&state, 1, 0);
  // A hung-up line is not flushed but opened afresh, which tells whether the
  // device came back.
  if ((state.revents & kHangUp) != 0) {
    gone_ = true;
    return false;
  }
  if (::tcflush(fd_.get(), TCIFLUSH) != 0) {
    if (MeansGone(errno)) {
      gone_ = true;
      return false;
    }
    ThrowErrno(errno, ErrnoSource::Port, subject_, "discarding the input");
  }
  return true;
}

std::vector<std::uint8_t> PosixSerialPort::ReadWaiting() {
  if (gone_) ThrowGone("the device is gone");
  std::vector<std::uint8_t> received;
  std::uint8_t buffer[1024];
  while (received.size() < kReadLimit) {
    const std::size_t room = std::min(sizeof buffer, kReadLimit - received.size());
    const ssize_t got = ::read(fd_.get(), buffer, room);
    if (got > 0) {
      received.insert(received.end(), buffer, buffer + got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    if (got == 0 || MeansGone(errno)) {
      // Bytes that arrived before the end are still handed out; the next
      // use reports the loss.
      gone_ = true;
      break;
    }
    ThrowErrno(errno, ErrnoSource::Port, subject_, "reading");
  }
  if (received.empty() && gone_) ThrowGone("the device is gone");
  return received;
}

}  // namespace civ::posix
