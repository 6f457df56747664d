#include "memories/link_probe.h"

#include <memory>

#include "link/civ_frame.h"
#include "link/station.h"
#include "memories/probe_verdict.h"
#include "platform/device_error.h"
#include "platform/wait.h"

namespace civ {
namespace {

// Generous beside the controller's 0.3 s: the copy of a request and a whole
// answer take 0.15 s at 1200 baud, and a slow interface is not a broken one.
constexpr double kAnswerWait = 0.5;

// "COM2" from "COM2 (./COM2 -> /dev/ttyUSB1)", the port the remedy names.
std::string PortName(const DeviceError& error) {
  const std::string& subject = error.subject();
  if (subject.size() >= 4 && subject.starts_with("COM")) return subject.substr(0, 4);
  return "COM1";
}

}  // namespace

std::string PortFailureCause(const DeviceError& error) {
  // The by-id name stays the cable's across boots and replugs; ttyUSB
  // numbers do not.
  const std::string port = PortName(error);
  const std::string pointAtIt = "point " + port +
                                " at the cable (ln -sf /dev/serial/by-id/usb-...-port0 " + port +
                                "; ls /dev/serial/by-id lists them)";
  switch (error.code()) {
    case ErrorCode::DeviceUnavailable:
      if (error.detail() == "not a serial device")
        return port + " leads to something that is no serial line: " + pointAtIt;
      return "another program has the port open (a second civctl, a terminal program, a rig "
             "daemon): end it first";
    case ErrorCode::DeviceFault:
      return "the device is not there: plug the cable in, or " + pointAtIt;
    case ErrorCode::PermissionDenied:
      return "your user may not open the device; what to do is on the line above";
    default:
      return "the port cannot be used as a serial line";
  }
}

namespace {

ProbeRead Read(Platform& platform, ReceiverLink& link, std::uint8_t command) {
  ProbeRead read{BuildFrame(link.profile(), command, {}), {}};
  SerialPort& port = link.port();
  port.Write(read.request);
  Pause(platform, kAnswerWait);
  read.received = port.ReadWaiting();
  return read;
}

}  // namespace

std::vector<std::string> PortFailureLines(const DeviceError& error) {
  std::string line = "port: " + std::string(ErrorCodeText(error.code()));
  if (!error.detail().empty()) line += ": " + error.detail();
  return {line, "likely cause: " + PortFailureCause(error)};
}

std::vector<std::string> RunFailureLines(Platform& platform, ReceiverLink& link,
                                         const DeviceError& error) {
  if (error.code() != ErrorCode::DeviceIoError) return PortFailureLines(error);
  // An unplugged adapter fails its writes as any broken line does; whether
  // the device is still there only an open of it tells.
  link.MarkFailed();
  try {
    link.Reopen(platform);
  } catch (const DeviceError& reopened) {
    if (reopened.code() == ErrorCode::DeviceFault)
      return PortFailureLines(DeviceError(ErrorCode::DeviceFault, error.subject(),
                                          "No such device: it went away during the run"));
  }
  return PortFailureLines(error);
}

std::string DeviceLine(const PortChoice& choice) {
  return "device: COM" + std::to_string(choice.comNumber) + " (" +
         (choice.shownAs.empty() ? choice.device : choice.shownAs) + ")";
}

int ProbeLink(Platform& platform, const PortChoice& choice,
              const std::function<void(const std::string&)>& say) {
  say(DeviceLine(choice) + ", 1200 baud 8N1, receiver at CI-V address 08");
  try {
    Station station(platform, R7000Profile(), Station::Hearing::Nothing);
    ReceiverLink& link = station.link;
    link.Open(platform, choice);
    const ProbeRead frequency = Read(platform, link, civcmd::kReadFrequency);
    const ProbeRead mode = Read(platform, link, civcmd::kReadMode);
    link.Close(platform);
    const ProbeVerdict verdict = JudgeProbe(link.profile(), frequency, mode);
    for (const std::string& line : VerdictLines(verdict)) say(line);
    return verdict.finding == ProbeVerdict::Finding::Answered ? 0 : 1;
  } catch (const DeviceError& error) {
    for (const std::string& line : PortFailureLines(error)) say(line);
    return 1;
  }
}

}  // namespace civ
