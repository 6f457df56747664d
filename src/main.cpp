// civctl: drives an IC-R7000 receiver over its CI-V line from an 80 x 25
// text screen.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/fatal_report.h"
#include "cli/receiver_port.h"
#include "cli/sample_files.h"
#include "core/run_controller.h"
#include "directory/csv_commands.h"
#include "memories/link_probe.h"
#include "memories/memory_backup.h"
#include "memories/memory_restore.h"
#include "platform/device_error.h"
#include "platform/posix/headless_platform.h"
#include "platform/posix/install_paths.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/signal_events.h"
#include "platform/posix/stderr_terminal.h"
#include "platform/posix/terminated.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
}

void ReportFatal(const civ::DeviceError& error) {
  for (const std::string& line : civ::FatalReportLines(
           error, civ::FindSampleDirectory(civ::posix::SampleDirectoryCandidates())))
    std::fprintf(stderr, "%s\n", line.c_str());
}

int Run() {
  civ::posix::PosixPlatform machine;
  try {
    const int status = civ::RunController(machine.platform());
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

void Warn(const std::string& line) {
  std::fprintf(stderr, "civctl: %s\n", line.c_str());
}

int Probe() {
  civ::posix::HeadlessPlatform machine;
  civ::Platform& platform = machine.platform();
  const civ::ReceiverPortChoice choice = civ::ReceiverPortFromSettings(platform);
  if (!choice.port) {
    Warn(choice.refusal);
    return 1;
  }
  return civ::ProbeLink(platform, *choice.port, Say);
}

int ReadMemories(const civ::CommandLine& command) {
  civ::posix::HeadlessPlatform machine;
  civ::Platform& platform = machine.platform();
  const civ::ReceiverPortChoice choice = civ::ReceiverPortFromSettings(platform);
  if (!choice.port) {
    Warn(choice.refusal);
    return 1;
  }
  civ::BackupOutput output{Say, {}, {}};
  bool progressShown = false;
  const auto endProgress = [&progressShown] {
    if (progressShown) std::fputc('\n', stderr);
    progressShown = false;
  };
  if (civ::posix::StderrIsTerminal()) {
    // Rewritten in place; blanks cover the end of a longer line before it.
    output.progress = [&progressShown](const std::string& line) {
      std::fprintf(stderr, "\r%-60s", line.c_str());
      progressShown = true;
    };
    output.endProgress = endProgress;
  }
  const civ::MemoryBackupRequest request{command.file, command.force, command.reselectChannel,
                                         *choice.port, command.channels};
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
  const civ::ReceiverPortChoice choice = civ::ReceiverPortFromSettings(platform);
  if (!choice.port) {
    Warn(choice.refusal);
    return 1;
  }
  const civ::MemoryRestoreRequest request{command.file, command.channels.first,
                                          command.channels.last, command.verify, *choice.port};
  civ::posix::SignalEvents signals;
  int endingSignal = 0;
  bool progressShown = false;
  civ::RestoreOutput output;
  output.say = [&progressShown](const std::string& line) {
    if (std::exchange(progressShown, false)) std::fputc('\n', stderr);
    Say(line);
  };
  if (civ::posix::StderrIsTerminal()) {
    output.progress = [&progressShown](const std::string& line) {
      std::fprintf(stderr, "\r%-60s", line.c_str());
      progressShown = true;
    };
  }
  output.stopAsked = [&signals, &endingSignal] {
    if (endingSignal == 0) endingSignal = signals.Take().terminateSignal;
    return endingSignal != 0;
  };
  const int status = civ::WriteMemories(platform, request, output);
  if (progressShown) std::fputc('\n', stderr);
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
  return civ::ImportCsvFile(machine.platform().files, command.file, command.force, Say, Warn);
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
      case civ::CommandLine::Action::Run:
        return Run();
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
