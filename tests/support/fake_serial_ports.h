#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_error.h"
#include "platform/serial_port.h"
#include "platform/time.h"
#include "sim/receiver_model.h"
#include "support/hex.h"
#include "support/in_memory_files.h"

namespace civ::test {

class VirtualClock;
class FakeSerialPorts;

// One write the controller handed to a port, with the virtual time it did.
struct PortWrite {
  Micros at = 0;
  int com = 1;
  Bytes bytes;
  bool operator==(const PortWrite&) const = default;
};
void PrintTo(const PortWrite& write, std::ostream* out);
// For expectations: Frame(t, "FE FE 08 02 03 FD") is that write on COM1 at t.
PortWrite Frame(Micros at, std::string_view hex, int com = 1);

// An attempt to open a port, or a reopen that kept the port open (its input
// discarded, as an open does).
struct PortOpen {
  Micros at = 0;
  int com = 1;
  std::optional<ErrorCode> failure;  // set when the open threw
  bool keptOpen = false;
  std::string device;  // what was asked for: "COM1", or as NameInHere says
};

// Bytes that reach the controller at a fixed time, whatever it sent.
struct ScriptedArrival {
  Micros at = 0;
  Bytes bytes;
};

class FakeSerialPort : public SerialPort {
 public:
  FakeSerialPort(FakeSerialPorts& owner, int com);
  ~FakeSerialPort() override;

  std::size_t BytesWaiting() override;
  bool DiscardInput() override;
  std::vector<std::uint8_t> ReadWaiting() override;

  int com() const { return com_; }
  // When bytes are (or next will be) waiting, or the device vanishes: what
  // would end a blocking wait on this port.
  std::optional<Micros> NextArrival() const override;

 protected:
  void Send(std::span<const std::uint8_t> bytes) override;
  Micros QueueEmptyAt() override;
  Micros Now() const override;

 private:
  void CheckPresent() const;
  void Gather();

  FakeSerialPorts& owner_;
  int com_;
  Bytes input_;
  Micros queueEmptyAt_ = 0;  // as a UART's count tells it
};

// COM ports by number, each attached to a ReceiverModel, to nothing at all (a
// port with no cable), to a script of arrivals, or absent (no such device).
// Every open and every write is logged with its virtual time.
class FakeSerialPorts : public SerialPorts {
 public:
  // Its ports are watched by the clock's registry.
  explicit FakeSerialPorts(VirtualClock& clock);

  // Writes go to model.FromController; the model's arrivals come back. The
  // model must outlive the ports.
  void AttachReceiver(int com, sim::ReceiverModel& model);
  // Writes go nowhere and nothing ever comes back.
  void AttachNothing(int com);
  // Nothing the controller writes matters; the arrivals come at their times.
  void AttachScript(int com, std::vector<ScriptedArrival> arrivals = {});
  void AddArrival(int com, Micros at, Bytes bytes);
  // No such device: opening throws DeviceFault.
  void Detach(int com);
  // The port's output queue reads empty as soon as a write returns, as that
  // of a USB-serial adapter (or a pty) does, while the bytes still cross the
  // line at its rate; by default it empties as a UART's does, at the line
  // rate.
  void QueueEmptiesAtOnce(int com) { LineOf(com).queueEmptiesAtOnce = true; }

  // The next `times` opens throw DeviceError(code): DeviceUnavailable for a
  // port held by another program, DeviceFault for no such device.
  void FailOpen(int com, ErrorCode code, int times = kEveryTime);
  // The next write on an open port throws DeviceIoError while the device
  // stays there, as a line that takes no more bytes does.
  void FailNextWrite(int com) { FailNextWrites(com, 1); }
  // The next `times` writes throw so, a line that keeps refusing bytes.
  void FailNextWrites(int com, int times) { LineOf(com).writeFailuresLeft = times; }
  // Another program that takes the device whenever it is free: from the
  // first close on, every open is refused (DeviceUnavailable).
  void TakenByAnotherProgramWhenClosed(int com);
  // From `at` on, writes and reads on an open port throw DeviceIoError and
  // opening throws DeviceFault, as an unplugged adapter does.
  void VanishAt(int com, Micros at);
  void Reappear(int com);
  // While set, a reopen finds another device under the name and throws
  // DeviceChangedError with `change`; empty is the receiver's own again.
  void ReopenFindsAnotherDevice(int com, std::string change) {
    LineOf(com).otherDevice = std::move(change);
  }

  // Called with each write as the controller makes it, so a test can look at
  // the screen as it stood when a frame went out.
  void OnWrite(std::function<void(const PortWrite&)> observer) { onWrite_ = std::move(observer); }

  const std::vector<PortWrite>& writes() const { return writes_; }
  std::vector<PortWrite> WritesSince(Micros at) const;
  const std::vector<PortOpen>& opens() const { return opens_; }
  // How often a device was chosen for a COM number.
  int choices() const { return choices_; }
  bool IsOpen(int com) const;

  // The lines are the COM numbers themselves: COMn is always the device,
  // unless the test says whether ./COMn exists, when ./COMn or /dev/ttySn
  // is chosen as the real ports choose (the same line either way).
  PortChoice ChooseDevice(int com) const override;
  void NameInHere(int com, bool exists) { localNames_[com] = exists; }

 protected:
  std::unique_ptr<SerialPort> OpenDevice(const PortChoice& choice) override;
  std::unique_ptr<SerialPort> ReopenDevice(const PortChoice& choice) override;

 private:
  friend class FakeSerialPort;
  struct Line {
    enum class Kind { Absent, Receiver, Nothing, Script };
    Kind kind = Kind::Absent;
    sim::ReceiverModel* model = nullptr;
    std::deque<ScriptedArrival> script;  // in time order
    std::optional<ErrorCode> openFailure;
    int openFailuresLeft = 0;
    std::optional<Micros> vanishAt;
    bool open = false;
    int writeFailuresLeft = 0;
    bool takenWhenClosed = false;
    bool taken = false;
    std::string otherDevice;
    bool queueEmptiesAtOnce = false;
  };

  Line& LineOf(int com) { return lines_[com]; }
  // What opening a port discards: whatever had arrived by now.
  void DiscardArrived(Line& line, Micros now);
  bool Vanished(const Line& line) const;

  VirtualClock& clock_;
  std::map<int, Line> lines_;
  std::vector<PortWrite> writes_;
  std::function<void(const PortWrite&)> onWrite_;
  std::map<int, bool> localNames_;
  std::vector<PortOpen> opens_;
  mutable int choices_ = 0;
};

}  // namespace civ::test
