/*
 * Reads panel lines from a descriptor and passes the commands to a callback, and looks after the
 * FIFO they may come through. ReadWaiting is meant to be called when poll reports input; its
 * result tells the loop whether to keep watching. Bad lines are reported on standard error and do
 * not end the input.
 */
#include "sim/panel_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace civ::sim {

bool PanelInput::ReadWaiting(const Apply& apply) {
  char buffer[256];
  // The bound also matters for a blocking descriptor: the terminal is given one read a wake,
  // because a second could wait for typing and hold up the whole loop.
  for (int reads = 0; reads < readsAWake_; ++reads) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got == 0) return false;
    // EIO: a terminal read from the background (SIGTTIN is ignored).
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == EIO;
    for (const auto& line : splitter_.Feed({buffer, static_cast<std::size_t>(got)})) {
      if (line.overlong) {
        std::fprintf(stderr, "civsim: %s: a line longer than %zu characters, ignored\n",
                     name_.c_str(), PanelLineSplitter::kLongestLine);
        continue;
      }
      std::string refusal;
      if (const auto command = ParsePanelLine(line.text, refusal)) {
        if (command->kind != PanelCommand::Kind::Nothing) apply(*command);
      } else {
        std::fprintf(stderr, "civsim: %s: '%s' ignored: %s\n", name_.c_str(), line.text.c_str(),
                     refusal.c_str());
      }
    }
  }
  return true;
}

PanelFifo::PanelFifo(std::string path) : path_(std::move(path)) {
  // Only a FIFO made here is marked for removal; one that existed before stays after civsim ends.
  if (mkfifo(path_.c_str(), 0600) == 0)
    made_ = true;
  else if (errno != EEXIST)
    throw std::system_error(errno, std::generic_category(), path_);
  reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (reader_ < 0 || fstat(reader_, &status) != 0) {
    // Close makes system calls that may change errno.
    const int saved = errno;
    Close();
    throw std::system_error(saved, std::generic_category(), path_);
  }
  if (!S_ISFIFO(status.st_mode)) {
    Close();
    throw std::runtime_error(path_ + ": not a FIFO");
  }
  // With a writer of its own, the FIFO does not reach end of file when an outside writer closes,
  // which would make ReadWaiting return false and end the watching. It is opened after the reader
  // because a non-blocking open for writing fails while nobody reads.
  keptWriter_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (keptWriter_ < 0) {
    const int saved = errno;
    Close();
    throw std::system_error(saved, std::generic_category(), path_);
  }
}

PanelFifo::~PanelFifo() {
  Close();
}

// The constructor calls this before it throws, as no destructor runs for a half-built object.
// Resetting the members makes a second call do nothing.
void PanelFifo::Close() {
  if (keptWriter_ >= 0) close(keptWriter_);
  if (reader_ >= 0) close(reader_);
  keptWriter_ = reader_ = -1;
  if (made_) unlink(path_.c_str());
  made_ = false;
}

}  // namespace civ::sim
