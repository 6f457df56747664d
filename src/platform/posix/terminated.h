#pragma once

namespace civ {
namespace posix {

// The program was told to end by a signal (SIGTERM, SIGHUP, SIGINT, SIGUSR1,
// ... any whose default action ends a program) or lost its terminal. Thrown from the waiting call,
// so that the stack unwinds, ports close and the terminal is restored before the exit. Derived from
// nothing: no handler for failures (the recovery's retry, a catch of std::exception) can take it
// and turn the end into a question.
class Terminated {
 public:
  explicit Terminated(int signalNumber) : signal_(signalNumber) {}

  int signal() const { return signal_; }
  // The status a shell reports for a program ended by this signal.
  int exitStatus() const { return 128 + signal_; }

 private:
  int signal_;
};

}  // namespace posix

using posix::Terminated;

}  // namespace civ
