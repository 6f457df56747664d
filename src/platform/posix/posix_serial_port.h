#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device_identity.h"
#include "platform/posix/posix_device_lookup.h"
#include "platform/posix/unique_fd.h"
#include "platform/serial_port.h"
#include "platform/time.h"

namespace civ::posix {

// A tty opened raw at 1200 8N1, locked for this program while open.
class PosixSerialPort : public SerialPort {
 public:
  // `subject` names the port and its device for error reports.
  PosixSerialPort(std::string name, std::string subject, UniqueFd fd, Micros writeTimeout);
  ~PosixSerialPort() override;

  std::size_t BytesWaiting() override;
  bool DiscardInput() override;
  std::vector<std::uint8_t> ReadWaiting() override;

  // Once the device vanished or failed, every further use is a device I/O
  // error and the handle says it is gone.
  PollHandle pollHandle() const override;
  const std::string& subject() const { return subject_; }

  // At most this many bytes are taken by one ReadWaiting; the rest wait.
  static constexpr std::size_t kReadLimit = 64 * 1024;

 protected:
  void Send(std::span<const std::uint8_t> bytes) override;
  Micros QueueEmptyAt() override;
  Micros Now() const override;

 private:
  [[noreturn]] void ThrowGone(std::string_view why);
  int BytesQueuedForOutput() const;

  std::string subject_;
  UniqueFd fd_;
  Micros writeTimeout_;
  bool gone_ = false;
};

// What to do about a device the user may not open, from its owner, group and
// mode (PortPermissionAdvice).
std::string PortPermissionHint(const std::string& device);

// COM1 and COM2: `./COMn` in the current directory when it exists (a link to
// /dev/ttyUSB0 or to a simulator's pty, typically), else /dev/ttyS0 and
// /dev/ttyS1.
class PosixSerialPorts : public SerialPorts {
 public:
  static constexpr Micros kWriteTimeout = 2 * kMicrosPerSecond;

  // `writeTimeout` bounds how long a stalled line may hold up one Write.
  explicit PosixSerialPorts(Micros writeTimeout = kWriteTimeout, SystemRoots roots = {})
      : writeTimeout_(writeTimeout), roots_(std::move(roots)) {}

  PortChoice ChooseDevice(int comNumber) const override;

 protected:
  // Neither ever opens a pty that is some session's controlling terminal:
  // it belongs to a shell or a program, not to a receiver.
  std::unique_ptr<SerialPort> OpenDevice(const PortChoice& choice) override;
  // Also refuses (DeviceChangedError) a device other than the one the last
  // open of the choice found, before its line is touched.
  std::unique_ptr<SerialPort> ReopenDevice(const PortChoice& choice) override;

 private:
  std::unique_ptr<SerialPort> OpenChecked(const PortChoice& choice, bool again);

  Micros writeTimeout_;
  SystemRoots roots_;
  // By the device path of the choice: what its last open found there.
  std::map<std::string, DeviceIdentity> opened_;
};

}  // namespace civ::posix
