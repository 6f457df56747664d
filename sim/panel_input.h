#pragma once

#include <functional>
#include <string>

#include "sim/panel_commands.h"

namespace civ::sim {

// Front-panel lines from a descriptor (a FIFO, or a terminal), read without
// blocking as they come. A bad or overlong line is reported on standard
// error with the source's name and ignored.
class PanelInput {
 public:
  using Apply = std::function<void(const PanelCommand&)>;
  // `readsAWake`: how many reads one wake may make; 1 for a descriptor left
  // blocking, where only the first is sure to find something.
  PanelInput(int fd, std::string name, int readsAWake = 16)
      : fd_(fd), name_(std::move(name)), readsAWake_(readsAWake) {}

  int fd() const { return fd_; }
  // Reads what is waiting (a bounded amount, so a flood cannot hold up the
  // line) and applies each complete command. False once the far side has
  // ended for good (end of file on a terminal).
  bool ReadWaiting(const Apply& apply);

 private:
  int fd_;
  std::string name_;
  int readsAWake_;
  PanelLineSplitter splitter_;
};

// A FIFO for the panel's commands: made (for this user only) when the path
// names nothing, and then removed at the end; an existing FIFO is used as it
// is, anything else is refused with std::runtime_error. civsim keeps a
// writer of its own open, so a writer that comes and goes (echo dial 145.5
// > FIFO) never ends the input.
class PanelFifo {
 public:
  explicit PanelFifo(std::string path);
  ~PanelFifo();
  PanelFifo(const PanelFifo&) = delete;
  PanelFifo& operator=(const PanelFifo&) = delete;

  int readFd() const { return reader_; }

 private:
  void Close();

  std::string path_;
  bool made_ = false;
  int reader_ = -1;
  int keptWriter_ = -1;
};

}  // namespace civ::sim
