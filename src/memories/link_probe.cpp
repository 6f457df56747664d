#include "memories/link_probe.h"

#include <memory>

#include "link/civ_frame.h"
#include "link/receiver_link.h"
#include "memories/probe_verdict.h"
#include "platform/device_error.h"
#include "platform/wait.h"

namespace civ {
namespace {

// Generous beside the controller's 0.3 s: the copy of a request and a whole
// answer take 0.15 s at 1200 baud, and a slow interface is not a broken one.
constexpr double kAnswerWait = 0.5;

std::string LikelyCause(const DeviceError& error) {
  switch (error.code()) {
    case ErrorCode::DeviceUnavailable:
      return "another program has the port open (a second civctl, a terminal program, a rig "
             "daemon): end it first";
    case ErrorCode::DeviceFault:
      return "the device is not there: plug the cable in, or point COM1 at it "
             "(ln -sf /dev/ttyUSB0 COM1)";
    case ErrorCode::PermissionDenied:
      return "your user may not open the device; what to do is on the line above";
    default:
      return "the port cannot be used as a serial line";
  }
}

ProbeRead Read(Platform& platform, SerialPort& port, std::uint8_t command) {
  ProbeRead read{BuildFrame(command, {}), {}};
  port.Write(read.request);
  Pause(platform, kAnswerWait);
  read.received = port.ReadWaiting();
  return read;
}

}  // namespace

std::vector<std::string> PortFailureLines(const DeviceError& error) {
  std::string line = "port: " + std::string(ErrorCodeText(error.code()));
  if (!error.detail().empty()) line += ": " + error.detail();
  return {line, "likely cause: " + LikelyCause(error)};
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
    ReceiverLink link;
    link.Open(platform, choice);
    const ProbeRead frequency = Read(platform, link.port(), civcmd::kReadFrequency);
    const ProbeRead mode = Read(platform, link.port(), civcmd::kReadMode);
    link.Close(platform);
    const ProbeVerdict verdict = JudgeProbe(frequency, mode);
    for (const std::string& line : VerdictLines(verdict)) say(line);
    return verdict.finding == ProbeVerdict::Finding::Answered ? 0 : 1;
  } catch (const DeviceError& error) {
    for (const std::string& line : PortFailureLines(error)) say(line);
    return 1;
  }
}

}  // namespace civ
