/*
 * Keeps a line of state per COM number and lends it to the port object that is open on it, all on
 * the virtual clock. Attachments, scripts and injected failures live in the line, so they can be
 * arranged before an open and outlast a close. A read first gathers what has arrived by now into
 * the port's own input, then hands it over. A write passes its failure checks, is logged, and only
 * then reaches a receiver model. Opening runs through a fixed order of refusals, each logged
 * before it is thrown.
 */
#include "support/fake_serial_ports.h"

#include <algorithm>
#include <string>
#include <utility>

#include "support/line_timing.h"
#include "support/virtual_clock.h"

namespace civ::test {
namespace {

std::string ComName(int com) {
  return "COM" + std::to_string(com);
}

}  // namespace

void PrintTo(const PortWrite& write, std::ostream* out) {
  *out << "{at " << write.at << " COM" << write.com << ": " << ToHex(write.bytes) << "}";
}

PortWrite Frame(Micros at, std::string_view hex, int com) {
  return {at, com, Hex(hex)};
}

FakeSerialPort::FakeSerialPort(FakeSerialPorts& owner, int com)
    : SerialPort(ComName(com)), owner_(owner), com_(com) {}

// Destroying the port is what closes it: the line can be opened again, unless it was marked
// takenWhenClosed, which makes later opens fail.
FakeSerialPort::~FakeSerialPort() {
  auto& line = owner_.LineOf(com_);
  line.open = false;
  if (line.takenWhenClosed) line.taken = true;
}

void FakeSerialPort::Write(std::span<const std::uint8_t> bytes) {
  CheckPresent();
  // Checked after the presence test, so a vanished port does not use up the count. A write refused
  // here is not logged, reaches no model and leaves the drain time as it was.
  if (int& left = owner_.LineOf(com_).writeFailuresLeft; left > 0) {
    --left;
    throw DeviceError(ErrorCode::DeviceIoError, name(), "the line takes no more bytes");
  }
  const Micros now = owner_.clock_.virtualNow();
  owner_.writes_.push_back({now, com_, Bytes(bytes.begin(), bytes.end())});
  // The port's transmitter sends at the line rate whatever is attached.
  outputDrainedAt_ =
      std::max(outputDrainedAt_, now) + static_cast<Micros>(bytes.size()) * kByteTime;
  auto& line = owner_.LineOf(com_);
  if (line.kind == FakeSerialPorts::Line::Kind::Receiver) line.model->FromController(bytes, now);
  // Runs last, when the model already has the bytes. The reference points into writes_, so it
  // holds only until another write is logged.
  if (owner_.onWrite_) owner_.onWrite_(owner_.writes_.back());
}

// Writes queue behind one another: 10 bytes written at time 0 and 5 more at once after them drain
// at 15 byte times. After an idle gap the count starts again from the time of the write.
Micros FakeSerialPort::OutputDrainedAt() {
  return outputDrainedAt_;
}

std::size_t FakeSerialPort::BytesWaiting() {
  CheckPresent();
  Gather();
  if (input_.empty()) owner_.clock_.NoteIdlePoll();
  return input_.size();
}

bool FakeSerialPort::DiscardInput() {
  // A vanished device is reported by the result here, where reads and writes throw.
  if (owner_.Vanished(owner_.lines_.at(com_))) return false;
  const Micros now = owner_.clock_.virtualNow();
  input_.clear();
  // Arrived bytes can be in two places, the port's own input and the line, so both are emptied.
  // Arrivals still to come stay.
  owner_.DiscardArrived(owner_.LineOf(com_), now);
  owner_.opens_.push_back({now, com_, std::nullopt, true, {}});
  return true;
}

std::vector<std::uint8_t> FakeSerialPort::ReadWaiting() {
  CheckPresent();
  Gather();
  if (input_.empty()) owner_.clock_.NoteIdlePoll();
  // The exchange leaves the input empty, so a byte is handed over once.
  return std::exchange(input_, {});
}

// The earliest of the vanishing, the line's next arrival and, with input already gathered, the
// present. A device that vanishes at 500 with a script arrival at 300 gives 300; with none of
// these the result is empty.
std::optional<Micros> FakeSerialPort::NextArrival() const {
  const auto& line = owner_.lines_.at(com_);
  std::optional<Micros> wake = line.vanishAt;
  auto consider = [&wake](Micros at) { wake = wake ? std::min(*wake, at) : at; };
  if (!input_.empty()) consider(owner_.clock_.virtualNow());
  if (line.kind == FakeSerialPorts::Line::Kind::Receiver) {
    if (auto next = line.model->NextArrival()) consider(*next);
  } else if (line.kind == FakeSerialPorts::Line::Kind::Script && !line.script.empty()) {
    consider(line.script.front().at);
  }
  return wake;
}

void FakeSerialPort::CheckPresent() const {
  if (owner_.Vanished(owner_.lines_.at(com_))) {
    throw DeviceError(ErrorCode::DeviceIoError, name(), "device vanished");
  }
}

void FakeSerialPort::Gather() {
  const Micros now = owner_.clock_.virtualNow();
  auto& line = owner_.LineOf(com_);
  if (line.kind == FakeSerialPorts::Line::Kind::Receiver) {
    const auto arrived = line.model->TakeArrived(now);
    input_.insert(input_.end(), arrived.begin(), arrived.end());
  } else if (line.kind == FakeSerialPorts::Line::Kind::Script) {
    while (!line.script.empty() && line.script.front().at <= now) {
      const auto& bytes = line.script.front().bytes;
      input_.insert(input_.end(), bytes.begin(), bytes.end());
      // Popped only after the copy, since bytes refers into this front element.
      line.script.pop_front();
    }
  }
}

FakeSerialPorts::FakeSerialPorts(VirtualClock& clock) : clock_(clock) {
  WatchThrough(clock.watches());
}

// Replaces only the attachment. An open port stays open and uses the new one from its next read or
// write on, and input it had already gathered is kept.
void FakeSerialPorts::AttachReceiver(int com, sim::ReceiverModel& model) {
  Line& line = LineOf(com);
  line.kind = Line::Kind::Receiver;
  line.model = &model;
  line.script.clear();
}

void FakeSerialPorts::AttachNothing(int com) {
  Line& line = LineOf(com);
  line.kind = Line::Kind::Nothing;
  line.model = nullptr;
  line.script.clear();
}

void FakeSerialPorts::AttachScript(int com, std::vector<ScriptedArrival> arrivals) {
  Line& line = LineOf(com);
  line.kind = Line::Kind::Script;
  line.model = nullptr;
  line.script.clear();
  // Going through AddArrival puts an unsorted list into time order, which the readers of the
  // script's front rely on.
  for (auto& arrival : arrivals) AddArrival(com, arrival.at, std::move(arrival.bytes));
}

// The line's kind is left alone: arrivals are delivered only while it is Script, and attaching
// anything afterwards clears them.
void FakeSerialPorts::AddArrival(int com, Micros at, Bytes bytes) {
  auto& script = LineOf(com).script;
  // After every arrival of the same time, so that scripts read in order.
  auto later = std::upper_bound(script.begin(), script.end(), at,
                                [](Micros t, const ScriptedArrival& a) { return t < a.at; });
  script.insert(later, {at, std::move(bytes)});
}

// Absence is checked when opening, not when reading or writing, so a port already open goes on
// without errors and simply receives nothing more.
void FakeSerialPorts::Detach(int com) {
  Line& line = LineOf(com);
  line.kind = Line::Kind::Absent;
  line.model = nullptr;
  line.script.clear();
}

void FakeSerialPorts::FailOpen(int com, ErrorCode code, int times) {
  Line& line = LineOf(com);
  line.openFailure = code;
  line.openFailuresLeft = times;
}

void FakeSerialPorts::TakenByAnotherProgramWhenClosed(int com) {
  LineOf(com).takenWhenClosed = true;
}

void FakeSerialPorts::VanishAt(int com, Micros at) {
  LineOf(com).vanishAt = at;
}

// The attachment and script were kept, so a port still open works again, and script arrivals that
// fell due meanwhile come with its next read.
void FakeSerialPorts::Reappear(int com) {
  LineOf(com).vanishAt.reset();
}

std::vector<PortWrite> FakeSerialPorts::WritesSince(Micros at) const {
  std::vector<PortWrite> since;
  for (const auto& write : writes_)
    if (write.at >= at) since.push_back(write);
  return since;
}

bool FakeSerialPorts::IsOpen(int com) const {
  auto it = lines_.find(com);
  return it != lines_.end() && it->second.open;
}

PortChoice FakeSerialPorts::ChooseDevice(int com) const {
  ++choices_;
  // As the real backend: only COM1 and COM2 name a device.
  if (com != 1 && com != 2) return {com, {}};
  // No entry means the test said nothing about the local name, which differs from an entry of
  // false: that one picks the fallback, /dev/ttyS1 for COM2.
  const auto local = localNames_.find(com);
  if (local == localNames_.end()) return {com, ComName(com)};
  const std::string here = "./" + ComName(com);
  if (local->second) return {com, here, here};
  const std::string fallback = "/dev/ttyS" + std::to_string(com - 1);
  return {com, fallback, fallback + ", since " + here + " does not exist"};
}

std::unique_ptr<SerialPort> FakeSerialPorts::OpenDevice(const PortChoice& choice) {
  const int com = choice.comNumber;
  const Micros now = clock_.virtualNow();
  const std::string name =
      choice.shownAs.empty() ? ComName(com) : ComName(com) + " (" + choice.shownAs + ")";
  // Logs the attempt and always throws, so code after a call to it runs only when that check
  // passed.
  auto fail = [&](ErrorCode code, const char* detail) {
    opens_.push_back({now, com, code, false, choice.device});
    throw DeviceError(code, name, detail);
  };
  if (choice.device.empty()) fail(ErrorCode::DeviceUnavailable, "only COM1 and COM2 exist");
  // A number never mentioned before gets a new line here, which is Absent and so refused below.
  Line& line = LineOf(com);
  if (line.openFailure && line.openFailuresLeft > 0) {
    const ErrorCode code = *line.openFailure;
    // With times at 2, two opens fail and the third goes on to the checks below; kEveryTime is
    // never counted down.
    if (line.openFailuresLeft != kEveryTime) --line.openFailuresLeft;
    fail(code, "injected");
  }
  if (line.kind == Line::Kind::Absent) fail(ErrorCode::DeviceFault, "no such device");
  if (Vanished(line)) fail(ErrorCode::DeviceFault, "device vanished");
  // The real port is exclusive: a second open of the same device fails.
  if (line.open) fail(ErrorCode::DeviceUnavailable, "already open");
  if (line.taken) fail(ErrorCode::DeviceUnavailable, "in use by another program");

  // Opening flushes whatever had come in before.
  DiscardArrived(line, now);
  line.open = true;
  opens_.push_back({now, com, std::nullopt, false, choice.device});
  return std::make_unique<FakeSerialPort>(*this, com);
}

std::unique_ptr<SerialPort> FakeSerialPorts::ReopenDevice(const PortChoice& choice) {
  const Line& line = LineOf(choice.comNumber);
  // Another device can be found only where some device is present; otherwise the ordinary open
  // reports what is wrong. This comes before the injected failures, so it does not use up their
  // count.
  if (!line.otherDevice.empty() && line.kind != Line::Kind::Absent && !Vanished(line)) {
    opens_.push_back({clock_.virtualNow(), choice.comNumber, ErrorCode::DeviceUnavailable, false,
                      choice.device});
    throw DeviceChangedError(ComName(choice.comNumber), line.otherDevice);
  }
  return OpenDevice(choice);
}

void FakeSerialPorts::DiscardArrived(Line& line, Micros now) {
  if (line.kind == Line::Kind::Receiver) {
    line.model->DiscardArrived(now);
  } else if (line.kind == Line::Kind::Script) {
    while (!line.script.empty() && line.script.front().at <= now) line.script.pop_front();
  }
}

// The moment vanishAt itself already counts as vanished.
bool FakeSerialPorts::Vanished(const Line& line) const {
  return line.vanishAt && clock_.virtualNow() >= *line.vanishAt;
}

}  // namespace civ::test
