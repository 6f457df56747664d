// civctl: drives an IC-R7000 receiver over its CI-V line from an 80 x 25
// text screen.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/fatal_report.h"
#include "cli/receiver_port.h"
#include "cli/sample_files.h"
#include "cli/serve_start.h"
#include "core/run_controller.h"
#include "csv/csv_commands.h"
#include "link/receiver_profile.h"
#include "memories/link_probe.h"
#include "memories/memory_backup.h"
#include "memories/memory_restore.h"
#include "model/directory_file.h"
#include "platform/device_error.h"
#include "platform/posix/headless_platform.h"
#include "platform/posix/install_paths.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_network.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/signal_events.h"
#include "platform/posix/stderr_terminal.h"
#include "platform/posix/terminated.h"
#include "rigctld/headless_station.h"
#include "settings/settings_file.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
}

void ReportFatal(const civ::DeviceError& error) {
  for (const std::string& line : civ::FatalReportLines(
           error, civ::FindSampleDirectory(civ::posix::SampleDirectoryCandidates())))
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Listens before the screen is taken, so that a port in use or not allowed
// is told in one line on a terminal as it was.
std::unique_ptr<civ::Listener> ListenEarly(civ::Network& network,
                                           const civ::ListenAddress& address) {
  try {
    return network.Listen(address);
  } catch (const civ::DeviceError& error) {
    std::fprintf(stderr, "civctl: cannot listen on %s: %s\n", address.Text().c_str(),
                 error.detail().empty() ? std::string(civ::ErrorCodeText(error.code())).c_str()
                                        : error.detail().c_str());
    return nullptr;
  }
}

void Warn(const std::string& line) {
  std::fprintf(stderr, "civctl: %s\n", line.c_str());
}

void SayServeStart(const civ::ListenAddress& address, const civ::Listener& listener,
                   const std::optional<civ::PortChoice>& receiver) {
  for (const std::string& line : civ::ServeStartLines(address, listener.localPort(), receiver))
    Warn(line);
}

// The receiver's port as the screen will open it, for the lines said before
// the screen is taken; none when the settings cannot name it, which the
// screen's start then reports as ever.
std::optional<civ::PortChoice> ReceiverPortUnsaid() {
  civ::posix::HeadlessPlatform machine;
  try {
    return civ::ReceiverPortFromSettings(machine.platform()).port;
  } catch (const civ::DeviceError&) {
    return std::nullopt;
  }
}

int Run(const civ::CommandLine& command) {
  civ::posix::PosixNetwork network;
  std::unique_ptr<civ::Listener> listener;
  if (command.listen) {
    listener = ListenEarly(network, *command.listen);
    if (!listener) return 1;
    SayServeStart(*command.listen, *listener, ReceiverPortUnsaid());
  }
  civ::posix::PosixPlatform machine;
  try {
    const int status = civ::RunController(machine.platform(), std::move(listener));
    machine.RestoreTerminal();
    return status;
  } catch (const civ::DeviceError& error) {
    machine.RestoreTerminal();
    ReportFatal(error);
    return 1;
  } catch (const civ::posix::Terminated& ended) {
    machine.RestoreTerminal();
    return civ::posix::EndBySignal(ended.signal());
  }
}

// The receiver's port as R7000.PIF names it, or nothing once the refusal
// has been said: the receiver is never touched then.
std::optional<civ::PortChoice> ReceiverPort(civ::Platform& platform) {
  civ::ReceiverPortChoice choice = civ::ReceiverPortFromSettings(platform);
  if (!choice.port) Warn(choice.refusal);
  return choice.port;
}

// A headless job's progress line, rewritten in place on stderr when that is
// a terminal (blanks cover the end of a longer line before it: the longest,
// the read-back's, is under 72 characters), and ended before any other line
// is printed.
class StderrProgress {
 public:
  void Show(const std::string& line) {
    std::fprintf(stderr, "\r%-72s", line.c_str());
    shown_ = true;
  }
  void End() {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
  }

 private:
  bool shown_ = false;
};

int Serve(const civ::CommandLine& command) {
  civ::posix::SignalEvents signals;
  civ::posix::HeadlessPlatform machine(&signals);
  civ::Platform& platform = machine.platform();
  const std::optional<civ::PortChoice> port = ReceiverPort(platform);
  if (!port) return 1;
  std::unique_ptr<civ::Listener> listener = ListenEarly(platform.network, *command.listen);
  if (!listener) return 1;
  SayServeStart(*command.listen, *listener, *port);
  try {
    civ::rigctld::ServeHeadless(platform, *port, std::move(listener), Warn);
  } catch (const civ::posix::Terminated& ended) {
    // The server has closed its clients on the way out.
    Warn(std::string("ended by SIG") + sigabbrev_np(ended.signal()) + ", clients closed");
    if (ended.signal() == SIGTERM || ended.signal() == SIGHUP || ended.signal() == SIGINT) return 0;
    return civ::posix::EndBySignal(ended.signal());
  }
}

int Probe() {
  civ::posix::HeadlessPlatform machine;
  civ::Platform& platform = machine.platform();
  const std::optional<civ::PortChoice> port = ReceiverPort(platform);
  if (!port) return 1;
  return civ::ProbeLink(platform, *port, Say);
}

int ReadMemories(const civ::CommandLine& command) {
  civ::posix::HeadlessPlatform machine;
  civ::Platform& platform = machine.platform();
  const std::optional<civ::PortChoice> port = ReceiverPort(platform);
  if (!port) return 1;
  civ::BackupOutput output{Say, {}, {}};
  StderrProgress progress;
  const auto endProgress = [&progress] { progress.End(); };
  if (civ::posix::StderrIsTerminal()) {
    output.progress = [&progress](const std::string& line) { progress.Show(line); };
    output.endProgress = endProgress;
  }
  const civ::MemoryBackupRequest request{command.file, command.force, command.reselectChannel,
                                         *port, command.channels};
  try {
    const int status = civ::ReadMemories(platform, request, output);
    endProgress();
    return status;
  } catch (...) {
    // A failure's report starts a line of its own.
    endProgress();
    throw;
  }
}

// The restore's signals are its own: the headless clock does not watch them,
// so an ending signal only sets the flag the run asks between two channels,
// and no channel is left half sent.
int WriteMemories(const civ::CommandLine& command) {
  civ::posix::HeadlessPlatform machine;
  civ::Platform& platform = machine.platform();
  const std::optional<civ::PortChoice> port = ReceiverPort(platform);
  if (!port) return 1;
  const civ::MemoryRestoreRequest request{command.file, command.channels.first,
                                          command.channels.last, command.verify, *port};
  civ::posix::SignalEvents signals;
  int endingSignal = 0;
  StderrProgress progress;
  civ::RestoreOutput output;
  output.say = [&progress](const std::string& line) {
    progress.End();
    Say(line);
  };
  if (civ::posix::StderrIsTerminal())
    output.progress = [&progress](const std::string& line) { progress.Show(line); };
  output.stopAsked = [&signals, &endingSignal] {
    if (endingSignal == 0) endingSignal = signals.Take().terminateSignal;
    return endingSignal != 0;
  };
  const int status = civ::WriteMemories(platform, request, output);
  progress.End();
  return status;
}

int ExportCsv(const civ::CommandLine& command) {
  civ::posix::HeadlessPlatform machine;
  return civ::ExportCsvFile(
      machine.platform().files, command.file, command.force,
      [](const std::string& csv) { std::fwrite(csv.data(), 1, csv.size(), stdout); }, Say);
}

int ImportCsv(const civ::CommandLine& command) {
  civ::posix::HeadlessPlatform machine;
  return civ::ImportCsvFile(machine.platform().files, civ::R7000Profile(), command.file,
                            command.force, Say, Warn);
}

int Init() {
  const auto samples = civ::FindSampleDirectory(civ::posix::SampleDirectoryCandidates());
  if (!samples) {
    std::fprintf(stderr,
                 "civctl: no sample files found (in share/civctl beside bin/, or in data/ of "
                 "the source tree)\n");
    return 1;
  }
  civ::CopySampleFiles(*samples, std::filesystem::current_path(), Say);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const civ::CommandLine command =
      civ::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A save killed between its steps leaves a temporary file beside the file
  // it was replacing; the next start clears it away.
  if (command.action != civ::CommandLine::Action::Print &&
      command.action != civ::CommandLine::Action::Refuse) {
    civ::posix::RemoveLeftoverSavesOf(civ::kDirectoryFileName);
    civ::posix::RemoveLeftoverSavesOf(civ::kSettingsFileName);
  }
  try {
    switch (command.action) {
      case civ::CommandLine::Action::Print:
        std::fputs(command.text.c_str(), stdout);
        return 0;
      case civ::CommandLine::Action::Refuse:
        std::fputs(command.text.c_str(), stderr);
        return 2;
      case civ::CommandLine::Action::Probe:
        return Probe();
      case civ::CommandLine::Action::Init:
        return Init();
      case civ::CommandLine::Action::ReadMemories:
        return ReadMemories(command);
      case civ::CommandLine::Action::WriteMemories:
        return WriteMemories(command);
      case civ::CommandLine::Action::ExportCsv:
        return ExportCsv(command);
      case civ::CommandLine::Action::ImportCsv:
        return ImportCsv(command);
      case civ::CommandLine::Action::Serve:
        return Serve(command);
      case civ::CommandLine::Action::Run:
        return Run(command);
    }
  } catch (const civ::DeviceError& error) {
    ReportFatal(error);
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "civctl: %s\n", error.what());
    return 1;
  }
  return 1;
}
