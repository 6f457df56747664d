// civsim: a ReceiverModel on a pseudo-terminal, in real time, so that the
// controller (or any CI-V program) can be run with no receiver attached; or
// a plain line device for the terminal link.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "sim/civsim_options.h"
#include "sim/line_device.h"
#include "sim/panel_input.h"
#include "sim/pty_line.h"
#include "sim/receiver_model.h"
#include "sim/state_file.h"

namespace civ::sim {
namespace {

int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(signalPipe[1], &byte, 1);
  errno = saved;
}

void InstallSignals() {
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    std::perror("civsim: pipe");
    std::exit(1);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // A panel read that races a move to the background fails with EIO instead
  // of stopping civsim.
  signal(SIGTTIN, SIG_IGN);
}

Micros MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Micros>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / 1000;
}

// The time the device runs on: microseconds since civsim started serving.
Micros SinceStart() {
  static const Micros start = MonotonicMicros();
  return MonotonicMicros() - start;
}

// An input the loop watches besides the line: `fd` is -1 while it is not to
// be read; `readable` reads it and says whether to go on watching it.
struct WatchedInput {
  std::function<int()> fd;
  std::function<bool()> readable;
};

// "   1234.567 FE FE 08 02 03 FD": seconds since start, to the millisecond.
std::string LogLine(const ReceiverModel::LoggedFrame& frame) {
  char text[32];
  std::snprintf(text, sizeof text, "%7lld.%03lld", static_cast<long long>(frame.at / 1'000'000),
                static_cast<long long>(frame.at / 1000 % 1000));
  std::string line = text;
  for (std::uint8_t byte : frame.bytes) {
    std::snprintf(text, sizeof text, " %02X", byte);
    line += text;
  }
  return line + "\n";
}

// Appended to, so that the frames of earlier runs stay; each run begins with
// a line of its own.
class FrameLog {
 public:
  FrameLog(const std::string& path, const std::string& startLine) {
    if (path.empty()) return;
    if (path == "-") {
      file_ = stderr;
    } else {
      file_ = std::fopen(path.c_str(), "a");
      owned_ = true;
      if (!file_) throw std::system_error(errno, std::generic_category(), path);
    }
    std::fputs(startLine.c_str(), file_);
    std::fflush(file_);
  }
  ~FrameLog() {
    if (owned_) std::fclose(file_);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  void Write(const std::vector<ReceiverModel::LoggedFrame>& frames) {
    if (!file_ || frames.empty()) return;
    for (const auto& frame : frames) std::fputs(LogLine(frame).c_str(), file_);
    // Whoever watches the log (a test, an operator's tail -f) sees each frame
    // as it comes.
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};

class MemoryDumpFile {
 public:
  explicit MemoryDumpFile(std::string path) : path_(std::move(path)) {}
  // The state line, then one line a channel; rewritten only when it changed.
  void Update(const ReceiverModel& model) {
    if (path_.empty()) return;
    std::string text = model.StateLine() + "\n" + model.MemoryDump();
    if (text == written_) return;
    ReplaceFileAtomically(path_, text);
    written_ = std::move(text);
  }

 private:
  std::string path_;
  std::string written_;
};

// While the pty reports its far side closed, look again only this often:
// poll would otherwise report it at once, for ever.
constexpr Micros kClosedRetry = 100'000;

// "# civsim started 2024-05-01 12:00:00 on ./COM1 -> /dev/pts/3"
std::string StartLine(const std::string& link, const std::string& pty) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char when[32];
  strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("# civsim started ") + when + " on " + link + " -> " + pty + "\n";
}

// The state to start from: the file named by --state, else the dump file
// when there is one. A file that cannot be read or is damaged stops civsim
// before anything is written over.
void LoadStartState(const CivsimOptions& options, ReceiverModel& model) {
  const std::string& path = options.statePath.empty() ? options.dumpPath : options.statePath;
  if (path.empty()) return;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (options.statePath.empty() && errno == ENOENT) return;
    throw std::system_error(errno, std::generic_category(), path);
  }
  std::ostringstream text;
  text << file.rdbuf();
  try {
    LoadState(text.str(), model);
  } catch (const StateFileError& damaged) {
    throw std::runtime_error(path + ": " + damaged.what());
  }
}

// Runs a device (the receiver, or the line device) on the pty until a
// signal ends civsim; `afterRound` follows every round of the loop.
template <typename Device>
int ServePty(PtyLine& line, Device& device, std::vector<WatchedInput> inputs,
             const std::function<void()>& afterRound) {
  auto now = [] { return SinceStart(); };
  now();
  Micros masterQuietUntil = 0;
  std::vector<std::uint8_t> received;
  std::vector<pollfd> fds;

  for (;;) {
    const Micros beforeWait = now();
    const auto due = device.TakeArrived(beforeWait);
    if (!due.empty()) line.Write(due);

    Micros wakeAt = kForever;
    if (const auto next = device.NextArrival()) wakeAt = *next;
    const bool masterQuiet = beforeWait < masterQuietUntil;
    if (masterQuiet) wakeAt = std::min(wakeAt, masterQuietUntil);

    fds.assign({{signalPipe[0], POLLIN, 0}, {masterQuiet ? -1 : line.masterFd(), POLLIN, 0}});
    for (const auto& input : inputs) fds.push_back({input.fd(), POLLIN, 0});
    timespec timeout{};
    timespec* timeoutPointer = nullptr;
    if (wakeAt != kForever) {
      const Micros wait = std::max<Micros>(0, wakeAt - beforeWait);
      timeout.tv_sec = static_cast<time_t>(wait / kMicrosPerSecond);
      timeout.tv_nsec = static_cast<long>(wait % kMicrosPerSecond * 1000);
      timeoutPointer = &timeout;
    }
    if (ppoll(fds.data(), fds.size(), timeoutPointer, nullptr) < 0 && errno != EINTR) {
      std::perror("civsim: poll");
      return 1;
    }
    if (fds[0].revents & POLLIN) return 0;

    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      for (;;) {
        const auto status = line.Read(received);
        if (status == PtyLine::ReadStatus::Bytes) {
          device.FromController(received, now());
          continue;
        }
        if (status == PtyLine::ReadStatus::FarSideClosed) masterQuietUntil = now() + kClosedRetry;
        break;
      }
    }
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (fds[k + 2].fd < 0 || !(fds[k + 2].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (!inputs[k].readable()) inputs[k].fd = [] { return -1; };
    }
    afterRound();
  }
}

int RunReceiver(const CivsimOptions& options, PtyLine& line) {
  ReceiverModel::Options modelOptions;
  modelOptions.echo = options.echo;
  modelOptions.inputAlreadyCrossed = true;
  modelOptions.transceive = options.transceive;
  ReceiverModel model(modelOptions);
  model.SetHertz(options.hertz);
  model.SetMode(options.mode);
  LoadStartState(options, model);
  if (options.hertzGiven) model.SetHertz(options.hertz);
  if (options.modeGiven) model.SetMode(options.mode);
  model.SetCondition(options.condition);

  // Only now, with the link taken: a civsim refused because another one
  // holds the link leaves that one's log and dump alone.
  FrameLog log(options.logPath, StartLine(options.linkPath, line.slavePath()));
  MemoryDumpFile dump(options.dumpPath);
  dump.Update(model);

  const PanelInput::Apply press = [&model](const PanelCommand& command) {
    const Micros now = SinceStart();
    if (command.kind == PanelCommand::Kind::Dial) model.TurnDial(command.hertz, now);
    if (command.kind == PanelCommand::Kind::Mode) model.PressModeKey(command.mode, now);
    // Made now, so that the dump written after this round shows it even
    // when no frame tells the line (--no-transceive, no interface).
    model.AdvanceTo(now);
  };
  std::vector<WatchedInput> inputs;
  std::optional<PanelFifo> fifo;
  std::optional<PanelInput> fromFifo, fromTerminal;
  if (!options.panelPath.empty()) {
    fifo.emplace(options.panelPath);
    fromFifo.emplace(fifo->readFd(), options.panelPath);
    inputs.push_back(
        {[&] { return fromFifo->fd(); }, [&] { return fromFifo->ReadWaiting(press); }});
  }
  if (isatty(STDIN_FILENO)) {
    // Left blocking, as the shell that shares it expects: one read a wake.
    fromTerminal.emplace(STDIN_FILENO, "standard input", 1);
    // Only while civsim is the terminal's foreground job: a read from the
    // background would stop it, or take the shell's input.
    inputs.push_back({[] { return tcgetpgrp(STDIN_FILENO) == getpgrp() ? STDIN_FILENO : -1; },
                      [&] { return fromTerminal->ReadWaiting(press); }});
  }
  return ServePty(line, model, std::move(inputs), [&] {
    log.Write(model.frameLog());
    model.ClearFrameLog();
    dump.Update(model);
  });
}

int Run(const CivsimOptions& options) {
  PtyLine line;
  LinkToPty link(options.linkPath, line.slavePath());
  if (!options.quiet)
    std::fprintf(stderr, "civsim: %s -> %s%s\n", options.linkPath.c_str(), line.slavePath().c_str(),
                 options.lineDevice ? " (line device)" : "");
  if (options.lineDevice) {
    LineDevice device;
    return ServePty(line, device, {}, [] {});
  }
  return RunReceiver(options, line);
}

}  // namespace
}  // namespace civ::sim

int main(int argc, char** argv) {
  using namespace civ::sim;
  std::string error;
  const auto options = ParseCivsimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "civsim: %s\n%s", error.c_str(), CivsimUsage().c_str());
    return 2;
  }
  if (options->helpWanted) {
    std::fputs(CivsimUsage().c_str(), stdout);
    return 0;
  }
  if (options->versionWanted) {
    std::printf("civsim %s\n", CIV_VERSION);
    return 0;
  }
  InstallSignals();
  try {
    return Run(*options);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "civsim: %s\n", failure.what());
    return 1;
  }
}
