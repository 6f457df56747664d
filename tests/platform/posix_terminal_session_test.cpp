// Terminals civctl cannot use are refused with the cause. Each case takes
// the terminal in a child process, on a pty of its own, so that the test's
// own terminal, descriptors and signals stay as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/device_error.h"
#include "platform/posix/terminal_session.h"

namespace civ::posix {
namespace {

struct Refusal {
  bool refused = false;
  ErrorCode code{};
  std::string detail;
};

// Starts a session in a child whose standard input and output are a pty's
// slave, with TERM set and at most `spareDescriptors` descriptors free; what
// it was refused with comes back through a pipe.
Refusal StartSession(const char* term, int spareDescriptors) {
  // The type checks of the undefined-behaviour sanitizer need a pipe the
  // first time they meet a type; met here, the child finds them known.
  try {
    throw DeviceError(ErrorCode::TooManyFiles, "warm-up");
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::TooManyFiles);
  }
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::setenv("TERM", term, 1);
    const int lowestFree = ::dup(STDIN_FILENO);
    ::close(lowestFree);
    const rlimit limit{static_cast<rlim_t>(lowestFree + spareDescriptors),
                       static_cast<rlim_t>(lowestFree + spareDescriptors)};
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::string message = "started";
    try {
      TerminalSession session;
    } catch (const DeviceError& error) {
      message = std::to_string(static_cast<int>(error.code())) + " " + error.detail();
    }
    [[maybe_unused]] const ssize_t written = ::write(report[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string message;
  char buffer[256];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, got);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (message == "started" || message.empty()) return {};
  const auto blank = message.find(' ');
  return {true, static_cast<ErrorCode>(std::stoi(message.substr(0, blank))),
          message.substr(blank + 1)};
}

TEST(PosixTerminalSession, ATerminalThatCannotBeUsedIsRefusedWithItsCause) {
  struct Case {
    const char* what;
    const char* term;
    int spareDescriptors;
    bool refused;
    ErrorCode code;
    const char* detailStart;
  };
  const Case cases[] = {
      {"a usable terminal", "xterm", 64, false, {}, ""},
      {"an unknown type", "no-such-terminal", 64, true, ErrorCode::DeviceUnavailable,
       "the terminal type in TERM is not known"},
      {"no cursor addressing", "dumb", 64, true, ErrorCode::DeviceUnavailable,
       "the terminal type in TERM cannot move the cursor"},
      {"no descriptor for the description", "xterm", 2, true, ErrorCode::TooManyFiles,
       "reading the terminal's description: "},
      {"no descriptor for the signal pipe", "xterm", 1, true, ErrorCode::TooManyFiles,
       "making their pipe: "},
  };
  for (const auto& c : cases) {
    const Refusal refusal = StartSession(c.term, c.spareDescriptors);
    EXPECT_EQ(refusal.refused, c.refused) << c.what << ": " << refusal.detail;
    if (!c.refused || !refusal.refused) continue;
    EXPECT_EQ(refusal.code, c.code) << c.what << ": " << refusal.detail;
    EXPECT_EQ(refusal.detail.substr(0, std::strlen(c.detailStart)), c.detailStart) << c.what;
  }
}

}  // namespace
}  // namespace civ::posix
